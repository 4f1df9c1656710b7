#pragma once
#include "MessageDlg.h"

namespace parzella {

// Announces the next level.
class TNextLevelDlg : public TMessageDlg {
    Q_OBJECT
public:
    explicit TNextLevelDlg(QWidget* mainForm);
};

} // namespace parzella
