// The real program started for its window where no display answers: it says so in the
// locale's language, points to `hakorune make`, and ends with status 2, Qt's abort unseen.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include "qt/qt_strings.h"
#include "texts/outcome_texts.h"

namespace hakorune {
namespace {

TEST(NoDisplay, TheWindowThatCannotOpenIsSaidAndPointsToTheCommandLine) {
    // A display number no server listens on.
    int free = 90;
    while (QFile::exists(QString("/tmp/.X11-unix/X%1").arg(free))) ++free;
    const QString nowhere = QString(":%1").arg(free);
    const struct {
        const char* name;
        const char* lang;
        QString display;  // empty: unset
        Language language;
    } cases[] = {
        {"no display set, in English", "C.UTF-8", {}, Language::kEnglish},
        {"no display set, in Japanese", "ja_JP.UTF-8", {}, Language::kJapanese},
        {"a display that does not answer", "C.UTF-8", nowhere, Language::kEnglish},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL",
                                 "LC_MESSAGES", "LANGUAGE", "XDG_SESSION_TYPE"}) {
            env.remove(name);
        }
        env.insert("LANG", c.lang);
        if (!c.display.isEmpty()) env.insert("DISPLAY", c.display);
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(HAKORUNE_BINARY, {});
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(120000));
        const QString err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "no abort: " << FromQString(err);
        EXPECT_EQ(process.exitCode(), 2);
        const std::string told =
            OutcomeText(Outcome::kNoDisplay, {.where = FromQString(c.display)}, c.language);
        EXPECT_EQ(FromQString(err), told + "\n");
        EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
    }
}

}  // namespace
}  // namespace hakorune
