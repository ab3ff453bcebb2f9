// Opening a written PDF file as the desktop does, through the real xdg-open, in a desktop of
// the test's own making: its menu entries, its default applications, no browser, no mailcap.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QTest>
#include <csignal>
#include <sys/types.h>
#include <map>
#include <optional>
#include <string>

#include "qt/desktop.h"
#include "qt/qt_strings.h"

namespace hakorune::test {
namespace {

// Sets environment variables for the test's life and puts back what was there.
class Environment {
public:
    void Set(const char* name, const QByteArray& value) {
        Keep(name);
        qputenv(name, value);
    }
    void Unset(const char* name) {
        Keep(name);
        qunsetenv(name);
    }
    ~Environment() {
        for (const auto& [name, value] : kept_) {
            if (value) {
                qputenv(name.c_str(), *value);
            } else {
                qunsetenv(name.c_str());
            }
        }
    }

private:
    void Keep(const char* name) {
        if (kept_.count(name) != 0) return;
        kept_[name] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    }
    std::map<std::string, std::optional<QByteArray>> kept_;
};

void Write(const QString& path, const QByteArray& text, bool executable = false) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    if (executable) {
        file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
    }
}

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DesktopViewerTest : public testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        if (QStandardPaths::findExecutable("xdg-open").isEmpty()) {
            GTEST_SKIP() << "xdg-open is not installed (tools/packages-test.txt lists it)";
        }
        // A desktop session without a desktop environment: xdg-open's own lookup. No
        // browser and no mailcap entry to fall back on.
        env.Set("HOME", Path("home").toUtf8());
        env.Set("XDG_DATA_HOME", Path("data").toUtf8());
        env.Set("XDG_DATA_DIRS", Path("system-data").toUtf8());
        env.Set("XDG_CONFIG_HOME", Path("config").toUtf8());
        env.Set("XDG_CONFIG_DIRS", Path("system-config").toUtf8());
        env.Set("DISPLAY", ":99");
        env.Set("BROWSER", "false");
        env.Set("MAILCAPS", Path("mailcap").toUtf8());
        // A desktop session speaks UTF-8; in the bare POSIX locale xdg-open's own lookup
        // cannot read a file name such as 問題No.1-3.pdf and finds no method.
        env.Set("LC_ALL", "C.UTF-8");
        for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                 "GNOME_DESKTOP_SESSION_ID", "WAYLAND_DISPLAY"}) {
            env.Unset(name);
        }
        Write(Path("mailcap"), "");
        // The system's MIME database tells a PDF file by its content; the system's menu
        // entries stay out.
        ASSERT_TRUE(QDir().mkpath(Path("system-data")));
        if (QFileInfo::exists("/usr/share/mime")) {
            ASSERT_TRUE(QFile::link("/usr/share/mime", Path("system-data/mime")));
        }
        pdf = Path("documents/問題No.1-3.pdf");
        Write(pdf, "%PDF-1.4\n%%EOF\n");
    }

    QString Path(const QString& name) const { return home.filePath(name); }

    // A viewer installed as a menu entry and made the default for PDF files.
    void InstallViewer(const QByteArray& script) {
        const QString program = Path("bin/viewer");
        Write(program, "#!/bin/sh\n" + script, true);
        Write(Path("data/applications/test-viewer.desktop"),
              "[Desktop Entry]\nType=Application\nName=Viewer\nExec=" + program.toUtf8() +
                  " %f\nMimeType=application/pdf;\n");
        Write(Path("config/mimeapps.list"),
              "[Default Applications]\napplication/pdf=test-viewer.desktop\n");
    }

    QTemporaryDir home;
    Environment env;
    QString pdf;
};

// (The graces are long for a machine under load: the answer ends the wait.)
TEST_F(DesktopViewerTest, NoViewerIsReported) {
    EXPECT_FALSE(OpenWithDesktopViewer(pdf, 120000));
    SetViewerGraceMs(120000);
    EXPECT_FALSE(SystemDesktop().OpenFile(pdf)) << "the dialog's desktop asks the same way";
    SetViewerGraceMs(10000);
}

// The viewer's own outcome counts, whether it ends at once or stays open.
TEST_F(DesktopViewerTest, TheViewerOpensTheFileOrSaysItCannot) {
    const QString opened = Path("opened");
    struct Case {
        const char* name;
        QByteArray script;
        int graceMs;
        bool result;
    };
    const Case cases[] = {
        {"hands the file on and ends", "echo \"$1\" > " + opened.toUtf8() + "\nexit 0\n", 120000,
         true},
        {"fails", "echo \"$1\" > " + opened.toUtf8() + "\nexit 1\n", 120000, false},
        // Taken as opened once the grace is over, long before the viewer is closed.
        {"stays open until closed",
         "echo $$ > " + Path("pid").toUtf8() + "\necho \"$1\" > " + opened.toUtf8() +
             "\nexec sleep 60\n",
         3000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(opened);
        InstallViewer(c.script);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(OpenWithDesktopViewer(pdf, c.graceMs), c.result);
        EXPECT_LT(clock.elapsed(), 50000);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(opened); }, 60000));
        EXPECT_EQ(Read(opened).trimmed(), pdf.toUtf8());
    }
    // The viewer left open is ours to close.
    const QByteArray pid = Read(Path("pid")).trimmed();
    ASSERT_FALSE(pid.isEmpty());
    EXPECT_EQ(::kill(static_cast<pid_t>(pid.toLong()), SIGTERM), 0);
}

}  // namespace
}  // namespace hakorune::test
