#pragma once
#include "GameDialog.h"

class QPlainTextEdit;

namespace parzella {

// The rules: a German and an English text, one shown by the language. The player may type into
// them; nothing is kept.
class THintDlg : public GameDialog {
    Q_OBJECT
public:
    explicit THintDlg(QWidget* mainForm);

    QPlainTextEdit* tipD = nullptr;
    QPlainTextEdit* TipE = nullptr;
    QPushButton* OKBtn = nullptr;

    static const char* const RulesGerman;
    static const char* const RulesEnglish;

protected:
    void FormActivate() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool placed_ = false;
};

} // namespace parzella
