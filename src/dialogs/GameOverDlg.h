#pragma once
#include "MessageDlg.h"

namespace parzella {

// The message at the end of a game.
class TGameOverDlg : public TMessageDlg {
    Q_OBJECT
public:
    explicit TGameOverDlg(QWidget* mainForm);
};

} // namespace parzella
