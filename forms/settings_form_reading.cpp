// The settings the window's controls show, read through the core's one reading without
// touching the worksheet: the count line under the window, "プレビュー"'s fields, and the
// settings "まとめて作る" starts from.
#include <QColor>
#include <QPalette>

#include "address/settings_reading.h"
#include "base/convert.h"
#include "forms/settings_form.h"
#include "model/count_status.h"
#include "qt/qt_strings.h"
#include "texts/count_line.h"

namespace hakorune {

namespace {

WindowFieldTexts FieldTexts(const TMForm& form) {
    return {FromQString(form.Edit1->text()), FromQString(form.Edit2->text()),
            FromQString(form.Edit3->text()), FromQString(form.Edit4->text()),
            FromQString(form.Edit5->text()), FromQString(form.Edit6->text()),
            FromQString(form.Edit7->text())};
}

}  // namespace

Settings TMForm::ReadWindow(bool withNumber) const {
    const WindowFieldTexts texts = FieldTexts(*this);
    const Reading<Settings> read =
        ReadWindowSettings(Choices(), sheet_, WindowTextsOf(texts, withNumber));
    if (read.refusal) throw ConvertError(read.refusal->facts.text);
    return *read.value;
}

void TMForm::UpdateCountStatus() {
    const WindowFieldTexts texts = FieldTexts(*this);
    const CountStatus status =
        DescribeCount(WindowCountQuery(Choices(), sheet_, WindowTextsOf(texts, false).ranges));
    StatusLine1->setText(ToQString(status.text));
    QPalette look = palette();
    if (status.warn) look.setColor(QPalette::WindowText, QColor(255, 0, 0));
    StatusLine1->setPalette(look);
}

Settings TMForm::ReadSettings() const { return ReadWindow(true); }

}  // namespace hakorune
