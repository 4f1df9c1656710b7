#pragma once
#include "MessageDlg.h"

namespace parzella {

// The question before a running game is given up.
class TGiveUpDlg : public TMessageDlg {
    Q_OBJECT
public:
    explicit TGiveUpDlg(QWidget* mainForm);
};

} // namespace parzella
