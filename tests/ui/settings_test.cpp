// What the program remembers between runs: written when the main window closes, read when it
// is built; the command line's address wins over the remembered one.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "app/program.h"
#include "link/link_window.h"
#include "ui/main_window.h"
#include "ui/settings.h"
#include "ui/startup.h"
#include "ui_fixture.h"

namespace cantovox::test {
namespace {

// Points $XDG_CONFIG_HOME at an empty folder for one test.
struct ConfigHome {
    // The previous value is read before the override so the destructor can put it back. The
    // temporary folder starts empty, so whatever a test writes lands there and is removed with it.
    ConfigHome() : old(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
    }
    ~ConfigHome() {
        // An empty previous value is treated as unset, so a variable that was set to an empty
        // string before the test comes back unset.
        if (old.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", old);
    }
    QTemporaryDir dir;
    QByteArray old;
};

// Reads a line edit of the program's window, found by its object name.
QString field(Program& p, const char* name) {
    return p.window().findChild<QLineEdit*>(QLatin1String(name))->text();
}

TEST(SettingsTest, TheWindowLanguageAndAddressComeBackAndTheCommandLineWins) {
    app();
    ConfigHome home;
    QSize shown;
    // The settings path follows XDG_CONFIG_HOME, so it must lie inside the temporary folder set
    // just before. That keeps the test away from the real remembered settings.
    EXPECT_EQ(settingsFilePath(), home.dir.path() + "/cantovox/cantovox.conf");
    {
        // A first run: nothing remembered yet, the fields' defaults.
        Program first{AppOptions{}};
        EXPECT_EQ(field(first, "IPPortStrEdit"), "8899");
        first.window().findChild<QLineEdit*>("IPstrEdit")->setText("10.0.0.9");
        first.window().findChild<QLineEdit*>("IPPortStrEdit")->setText("9100");
        first.window().show();
        // The English button sets the window language to 0, which is the value loadSettings must
        // report after the close.
        first.controller().RzToolButton11Click();  // English
        first.window().setGeometry(40, 30, 1400, 720);
        // The size the window actually took is kept, not the 1400 by 720 that was asked for, so
        // the later comparisons use what was really shown.
        shown = first.window().size();
        // Closing the window writes the settings. The enclosing scope then destroys the program
        // before the file is read back.
        first.window().close();
    }
    const RememberedSettings saved = loadSettings();
    EXPECT_EQ(saved.host, "10.0.0.9");
    EXPECT_EQ(saved.port, "9100");
    EXPECT_EQ(saved.language, 0);
    EXPECT_EQ(saved.geometry.size(), shown);
    {
        Program second{AppOptions{}};
        EXPECT_EQ(field(second, "IPstrEdit"), "10.0.0.9");
        EXPECT_EQ(field(second, "IPPortStrEdit"), "9100");
        // The remembered port reaches the link's TCP transport as well as the edit field.
        EXPECT_EQ(second.link().tcp().portText(), "9100");
        second.start();
        EXPECT_EQ(second.window().ui().UiLanguage, 0);
        EXPECT_EQ(second.window().size(), shown);
    }
    {
        // An audio input asked for on the command line is the one remembered.
        AppOptions a;
        a.audioInput = "test_mic";
        Program withInput(a);
        withInput.window().show();
        withInput.window().close();
    }
    // An input given on the command line is what gets remembered on close.
    EXPECT_EQ(loadSettings().audioInput, "test_mic");
    AppOptions o;
    o.host = "10.1.1.1";
    o.port = "7000";
    Program third(o);
    EXPECT_EQ(field(third, "IPstrEdit"), "10.1.1.1");
    EXPECT_EQ(field(third, "IPPortStrEdit"), "7000");
}

TEST(SettingsTest, ADamagedFileGivesTheDefaultsAndTheDemoAddressIsNotKept) {
    app();
    ConfigHome home;
    QDir().mkpath(home.dir.path() + "/cantovox");
    QFile f(settingsFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file holds a language that is not a number, a rectangle with two numbers instead of
    // four, control bytes, and an empty port.
    f.write("[window]\nlanguage=banana\ngeometry=@Rect(1 2)\n\x01\xff garbage\n[link]\nport=\n");
    f.close();
    const RememberedSettings r = loadSettings();
    // Each bad entry falls back on its own: language to 1, geometry to an invalid rectangle, and
    // the empty port stays empty.
    EXPECT_EQ(r.language, 1);
    EXPECT_FALSE(r.geometry.isValid());
    EXPECT_TRUE(r.port.isEmpty());

    // Seeds a remembered address. A demo run then closes its window, and the remembered host and
    // port must come back unchanged.
    saveSettings(RememberedSettings{QRect(), false, 1, "10.0.0.5", "8899", {}, {}});
    {
        AppOptions o;
        o.demo = true;
        Program demo(o);
        demo.window().show();
        demo.window().close();
    }
    EXPECT_EQ(loadSettings().host, "10.0.0.5");
    EXPECT_EQ(loadSettings().port, "8899");
}

}  // namespace
}  // namespace cantovox::test
