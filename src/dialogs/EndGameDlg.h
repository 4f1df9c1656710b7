#pragma once
#include "MessageDlg.h"

namespace parzella {

// The question before the game is left when no game runs.
class TEndGameDlg : public TMessageDlg {
    Q_OBJECT
public:
    explicit TEndGameDlg(QWidget* mainForm);
};

} // namespace parzella
