// The settings the window's controls show, read without touching the worksheet: the count
// line under the window, and the settings "まとめて作る" starts from.
#include <QColor>
#include <QPalette>
#include <array>
#include <string>

#include "base/convert.h"
#include "forms/settings_form.h"
#include "model/count_status.h"
#include "qt/qt_strings.h"

namespace hakorune {

Settings TMForm::ChoicesInEffect() const {
    Settings s;
    const int32_t operation = RadioGroup1->ItemIndex();
    s.Operation = operation >= 0 ? operation : sheet_.Operation;
    const int32_t carry = RadioGroup2->ItemIndex();
    s.CarryMode = carry >= 0 ? carry : sheet_.CarryMode;
    const int32_t kind = RadioGroup4->ItemIndex();
    s.ThreeTermMode = kind >= 0 ? 1 : 0;
    s.ThreeTermKind = kind >= 0 ? kind : sheet_.ThreeTermKind;
    s.Fixing =
        DigitFixing{ckb1->isChecked(), ckb2->isChecked(), ckb3->isChecked(), ckb4->isChecked()};
    return s;
}

void TMForm::UpdateCountStatus() {
    const std::array<std::string, 6> texts{FromQString(Edit1->text()), FromQString(Edit2->text()),
                                           FromQString(Edit3->text()), FromQString(Edit4->text()),
                                           FromQString(Edit5->text()), FromQString(Edit6->text())};
    CountQuery query;
    // The ranges open with the first operation chosen and stay open.
    query.chosen = RadioGroup4->ItemIndex() >= 0 || IsControlEnabled(*GroupBox1);
    query.settings = ChoicesInEffect();
    for (std::size_t i = 0; i < texts.size(); ++i) query.fields[i] = texts[i];
    query.wanted = ProblemsOfCountItem(RadioGroup3->ItemIndex());
    const CountStatus status = DescribeCount(query);
    StatusLine1->setText(ToQString(status.text));
    QPalette look = palette();
    if (status.warn) look.setColor(QPalette::WindowText, QColor(255, 0, 0));
    StatusLine1->setPalette(look);
}

Settings TMForm::ReadSettings() const {
    Settings s = ChoicesInEffect();
    s.FirstMin = StrToInt(FromQString(Edit1->text()));
    s.FirstMax = StrToInt(FromQString(Edit2->text()));
    s.SecondMin = StrToInt(FromQString(Edit3->text()));
    s.SecondMax = StrToInt(FromQString(Edit4->text()));
    s.AnswerMin = StrToInt(FromQString(Edit5->text()));
    s.AnswerMax = StrToInt(FromQString(Edit6->text()));
    s.ProblemCount = ProblemsOfCountItem(RadioGroup3->ItemIndex());
    s.ProblemNumber = StrToInt(FromQString(Edit7->text()));
    return s;
}

}  // namespace hakorune
