#pragma once
#include "MessageDlg.h"

namespace parzella {

// Asks whether the running game is to be given up: Yes gives mrYes, No and closing give mrCancel.
class TGiveUpDlg : public TMessageDlg {
    Q_OBJECT
public:
    explicit TGiveUpDlg(QWidget* mainForm);
};

} // namespace parzella
