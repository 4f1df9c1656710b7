#pragma once
#include "MessageDlg.h"

namespace parzella {

// The message that a level is done and the next begins.
class TNextLevelDlg : public TMessageDlg {
    Q_OBJECT
public:
    explicit TNextLevelDlg(QWidget* mainForm);
};

} // namespace parzella
