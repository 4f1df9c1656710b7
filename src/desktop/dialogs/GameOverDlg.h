#pragma once
#include "MessageDlg.h"

namespace parzella {

// Tells the player that the game is over.
class TGameOverDlg : public TMessageDlg {
    Q_OBJECT
public:
    explicit TGameOverDlg(QWidget* mainForm);
};

} // namespace parzella
