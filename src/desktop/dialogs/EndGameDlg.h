#pragma once
#include "MessageDlg.h"

namespace parzella {

// Asks whether the player really wants to quit: Yes gives mrYes, No and closing give mrCancel.
class TEndGameDlg : public TMessageDlg {
    Q_OBJECT
public:
    explicit TEndGameDlg(QWidget* mainForm);
};

} // namespace parzella
