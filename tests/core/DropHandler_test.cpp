#include "core/DropHandler.hpp"

#include <gtest/gtest.h>

#include <map>

#include "core/FolderWalk.hpp"
#include "core/OptionStorage.hpp"
#include "core/ProgramState.hpp"
#include "tests/Fakes.hpp"

namespace quarnel {
namespace {

using namespace testing;

class DropHandlerTest : public ::testing::Test, protected FakeDrop {
protected:
    void SetUp() override { OptionFlags = OptionFlagsFromString("01010101000110"); }

    void Drop(std::vector<std::string> names) {
        handler.HandleDrop({true, std::move(names)}, progress);
    }
    void SetOptions(std::string_view optionString) {
        OptionFlags = OptionFlagsFromString(optionString);
    }
};

TEST_F(DropHandlerTest, DefaultsSortNamesWithoutPath) {
    files.AddFile("C:\\x\\b.txt");
    files.AddFile("C:\\x\\a.txt");
    Drop({"C:\\x\\b.txt", "C:\\x\\a.txt"});
    EXPECT_EQ(clipboard.text, "a.txt\r\nb.txt\r\n");
    EXPECT_EQ(clipboard.setCount, 1);
    EXPECT_EQ(beep.count, 1);
    EXPECT_EQ(image1.styles, (std::vector<int>{1, 0}));
    EXPECT_TRUE(msgBox.shown.empty());
}

TEST_F(DropHandlerTest, ArrivalOrderFullPathsAndCase) {
    files.AddFile("C:\\x\\b.txt");
    files.AddFile("C:\\x\\A.txt");
    SetOptions("10100011100110");  // arrival order, full path, both kinds, upper case
    Drop({"C:\\x\\b.txt", "C:\\x\\A.txt"});
    EXPECT_EQ(clipboard.text, "C:\\X\\B.TXT\r\nC:\\X\\A.TXT\r\n");

    SetOptions("10100010010110");  // lower case
    Drop({"C:\\x\\b.txt", "C:\\x\\A.txt"});
    EXPECT_EQ(clipboard.text, "c:\\x\\b.txt\r\nc:\\x\\a.txt\r\n");

    SetOptions("10100010110110");  // upper and lower both on: upper wins
    Drop({"C:\\x\\A.txt"});
    EXPECT_EQ(clipboard.text, "C:\\X\\A.TXT\r\n");
}

TEST_F(DropHandlerTest, CutsThePathAtThePlatformsSeparator) {
    FakeFileSystem posix('/');
    DropHandler linuxHandler{{posix, clipboard, msgBox, beep, rules, image1}};
    posix.AddFile("/home/a\\b/c.txt");
    posix.AddFolder("/");
    SetOptions("10010010000110");  // arrival order, without path, files and folders
    linuxHandler.HandleDrop({true, {"/home/a\\b/c.txt", "/"}}, progress);
    EXPECT_EQ(clipboard.text, "c.txt\r\n\r\n");  // the root becomes an empty line of its own
}

TEST_F(DropHandlerTest, FileAndFolderSelection) {
    files.AddFile("C:\\d\\file.txt");
    files.AddFolder("C:\\d\\folder");
    const std::vector<std::string> both{"C:\\d\\file.txt", "C:\\d\\folder"};

    SetOptions("10100010000110");
    Drop(both);
    EXPECT_EQ(clipboard.text, "C:\\d\\file.txt\r\nC:\\d\\folder\r\n");

    SetOptions("10101000000110");  // folder names only
    Drop(both);
    EXPECT_EQ(clipboard.text, "C:\\d\\folder\r\n");

    SetOptions("10100100000110");  // file names only
    Drop(both);
    EXPECT_EQ(clipboard.text, "C:\\d\\file.txt\r\n");
}

TEST_F(DropHandlerTest, AnEmptyListLeavesTheClipboardAsItWasWithoutBeepAndSaysSoLast) {
    const std::string cEmpty = "Die Liste ist leer; die Zwischenablage bleibt, wie sie war.";
    clipboard.text = "vorher";
    files.AddFolder("C:\\only\\folder");
    files.AddFolder("C:\\leer");
    SetOptions("01010101000101");  // file names only, no expansion: nothing is kept
    EXPECT_FALSE(handler.HandleDrop({true, {"C:\\only\\folder"}}, progress));
    SetOptions("10100101000110");  // file names only, expanded: an empty folder
    EXPECT_FALSE(handler.HandleDrop({true, {"C:\\leer"}}, progress));
    Drop({"C:\\weg.txt"});  // every name skipped
    EXPECT_EQ(clipboard.setCount, 0);
    EXPECT_EQ(clipboard.text, "vorher");
    EXPECT_EQ(beep.count, 0);
    ASSERT_EQ(msgBox.shown.size(), 4u);
    EXPECT_EQ(msgBox.shown[0].prompt, cEmpty);
    EXPECT_EQ(msgBox.shown[0].buttonsAndIcon, 64);
    EXPECT_EQ(msgBox.shown[0].title, "Quarnel! 2.5");
    EXPECT_EQ(msgBox.shown[1].prompt, cEmpty);
    EXPECT_TRUE(msgBox.shown[2].prompt.starts_with("Der Name 'C:\\weg.txt'"));
    EXPECT_EQ(msgBox.shown[3].prompt, cEmpty);
}

TEST_F(DropHandlerTest, AClipboardThatRefusesTheTextIsSaidAndTheNextDropStartsEmpty) {
    files.AddFile("C:\\x\\a.txt");
    clipboard.refuse = true;
    Drop({"C:\\x\\a.txt"});
    ASSERT_EQ(msgBox.shown.size(), 1u);
    EXPECT_EQ(msgBox.shown[0].prompt,
              "Die Zwischenablage wird gerade von einem anderen Programm benutzt oder hat die "
              "Liste nicht angenommen.\rDie Liste konnte nicht in die Zwischenablage geschrieben "
              "werden.");
    EXPECT_EQ(msgBox.shown[0].buttonsAndIcon, 64);
    EXPECT_EQ(beep.count, 1);

    clipboard.refuse = false;
    Drop({"C:\\x\\a.txt"});
    EXPECT_EQ(clipboard.text, "a.txt\r\n");
}

TEST_F(DropHandlerTest, AWalkStoppedHalfWayGivesItsMemoryBack) {
    files.AddFolder("C:\\d");
    files.AddFile("C:\\d\\a.txt");
    files.AddFolder("C:\\d\\sub");
    files.AddFile("C:\\d\\sub\\b.txt");
    files.AddFolder("C:\\d\\sub\\deeper");
    SetOptions("10100011000110");
    files.whileAsked = [&](const std::string& path) {
        if (path == "C:\\d\\sub\\") progress.Stop();
    };
    clipboard.text = "vorher";
    EXPECT_THROW(Drop({"C:\\d"}), DropStopped);
    EXPECT_EQ(clipboard.text, "vorher");
    EXPECT_EQ(beep.count, 0);
    EXPECT_TRUE(msgBox.shown.empty());
    EXPECT_EQ(FoundFolders.Size(), 0u);
    int left = 0;
    const auto count = [&](std::string_view) { ++left; };
    FoundFiles.TakeEachFound(count);
    FoundDirs.TakeEachFound(count);
    EXPECT_EQ(left, 0);
}

TEST_F(DropHandlerTest, FoundNamesWrittenWithQuestionMarksAreSaidAfterTheList) {
    FakeFileSystem posix('/');
    DropHandler linuxHandler{{posix, clipboard, msgBox, beep, rules, image1}};
    posix.AddFolder("/d");
    posix.AddFile("/d/n_\xFF_x");
    posix.AddFile("/d/n_\xFE_x");
    posix.AddFile("/d/gut");
    posix.AddFolder("/d/baddir_\xFF");
    posix.AddFile("/d/baddir_\xFF/kind");
    SetOptions("10100011000110");  // arrival order, full paths, files and folders, expanded
    linuxHandler.HandleDrop({true, {"/d"}}, progress);
    EXPECT_EQ(clipboard.text,
              "/d\r\n/d/n_?_x\r\n/d/n_?_x\r\n/d/gut\r\n/d/baddir_?/kind\r\n"
              "/d/baddir_?\r\n");
    EXPECT_EQ(beep.count, 1);
    ASSERT_EQ(msgBox.shown.size(), 1u);
    EXPECT_EQ(msgBox.shown[0].prompt,
              "3 Namen enthalten Zeichen, die in keiner Textzeile stehen k\xC3\xB6nnen (hier als "
              "\\x.. gezeigt). Die Liste zeigt daf\xC3\xBCr \"?\", bei Verzeichnissen auch in "
              "den Pfaden darunter; so geschrieben gibt es die Namen nicht:\r"
              "'/d/n_\\xFF_x'\r'/d/n_\\xFE_x'\r'/d/baddir_\\xFF'");
    EXPECT_EQ(msgBox.shown[0].buttonsAndIcon, 64);

    // only the names the options write are said; the next drop starts afresh
    SetOptions("10110101000110");  // files only, without path: no folder name is written
    linuxHandler.HandleDrop({true, {"/d"}}, progress);
    ASSERT_EQ(msgBox.shown.size(), 2u);
    EXPECT_TRUE(msgBox.shown[1].prompt.starts_with("2 Namen enthalten"));
    SetOptions("10101000000110");  // folders only, full paths
    linuxHandler.HandleDrop({true, {"/d"}}, progress);
    ASSERT_EQ(msgBox.shown.size(), 3u);
    EXPECT_TRUE(msgBox.shown[2].prompt.starts_with("Der Name '/d/baddir_\\xFF'\renth"));
}

TEST_F(DropHandlerTest, EqualEntriesAreAllListedAndListsStartEmptyEachDrop) {
    files.AddFile("C:\\a\\same.txt");
    files.AddFile("C:\\b\\same.txt");
    Drop({"C:\\a\\same.txt", "C:\\b\\same.txt"});
    EXPECT_EQ(clipboard.text, "same.txt\r\nsame.txt\r\n");
    Drop({"C:\\a\\same.txt"});
    EXPECT_EQ(clipboard.text, "same.txt\r\n");
}

TEST_F(DropHandlerTest, ForeignDataGetsItsMessageAndChangesNothing) {
    handler.HandleDrop({false, {}}, progress);
    ASSERT_EQ(msgBox.shown.size(), 1u);
    EXPECT_EQ(msgBox.shown[0].prompt, "Bitte nur Datei- und Verzeichnisnamen in die Liste ziehen.");
    EXPECT_EQ(msgBox.shown[0].buttonsAndIcon, 64);
    EXPECT_EQ(msgBox.shown[0].title, "Quarnel! 2.5");
    EXPECT_EQ(clipboard.setCount, 0);
    EXPECT_EQ(beep.count, 0);
    EXPECT_TRUE(image1.styles.empty());
}

TEST_F(DropHandlerTest, InvalidNamesAreReportedBeforeAnyQueryAndTheDropGoesOn) {
    files.AddFile("C:\\x\\good.txt");
    files.AddFile("C:\\x\\wer?.txt");
    Drop({"C:\\x\\wer?.txt", "C:\\x\\good.txt", "C:\\x\\tab\there", "C:\\x\\m\xE4rz"});
    EXPECT_EQ(clipboard.text, "good.txt\r\n");
    EXPECT_EQ(files.queried, std::vector<std::string>{"C:\\x\\good.txt"});
    ASSERT_EQ(msgBox.shown.size(), 3u);
    EXPECT_EQ(msgBox.shown[0].prompt,
              "Der Verzeichnisname 'C:\\x\\wer?.txt'\r"
              "enth\xC3\xA4lt ung\xC3\xBCltige Zeichen und wird daher nicht ber\xC3\xBC"
              "cksichtigt.");
    EXPECT_EQ(msgBox.shown[0].buttonsAndIcon, 0);
    EXPECT_EQ(msgBox.shown[0].title, "Quarnel! 2.5");
    EXPECT_TRUE(msgBox.shown[1].prompt.starts_with("Der Verzeichnisname 'C:\\x\\tab?here'\r"));
    EXPECT_TRUE(msgBox.shown[2].prompt.starts_with("Der Verzeichnisname 'C:\\x\\m?rz'\r"));
    EXPECT_EQ(beep.count, 1);
}

TEST_F(DropHandlerTest, NamesLongerThan255CharactersAreShortenedInMessages) {
    // 300 characters of two bytes each; a cut in the middle of one would show as "?"
    std::string name = "C:\\";
    for (int i = 0; i < 296; ++i) name += i < 150 ? "\xC3\xA4" : "\xC3\xB6";
    std::string shortName = "C:\\";
    for (int i = 0; i < 250; ++i) shortName += "\xC3\xA4";
    Drop({name, shortName});
    ASSERT_EQ(msgBox.shown.size(), 3u);  // the last says that the list is empty
    std::string shown = "C:\\";
    for (int i = 0; i < 117; ++i) shown += "\xC3\xA4";
    shown += " \xE2\x80\xA6 ";
    for (int i = 0; i < 120; ++i) shown += "\xC3\xB6";
    EXPECT_EQ(msgBox.shown[0].prompt.substr(0, msgBox.shown[0].prompt.find('\r')),
              "Der Name '" + shown + "'");
    EXPECT_NE(msgBox.shown[1].prompt.find("'" + shortName + "'"), std::string::npos);
}

TEST_F(DropHandlerTest, VanishedNamesAreReportedAndSkipped) {
    files.AddFile("C:\\x\\here.txt");
    Drop({"C:\\x\\gone.txt", "C:\\x\\here.txt"});
    EXPECT_EQ(clipboard.text, "here.txt\r\n");
    ASSERT_EQ(msgBox.shown.size(), 1u);
    EXPECT_EQ(msgBox.shown[0].prompt,
              "Der Name 'C:\\x\\gone.txt'\r"
              "ist nicht (mehr) vorhanden oder nicht erreichbar und wird daher nicht "
              "ber\xC3\xBC"
              "cksichtigt.");
    EXPECT_EQ(msgBox.shown[0].buttonsAndIcon, 0);
}

// The desktop's FUSE mounts, as GIO names them.
struct FakeNetworkLocations final : NetworkLocations {
    std::optional<std::string> LocalPathOf(const std::string& uri) override {
        asked.push_back(uri);
        const auto found = mounted.find(uri);
        if (found == mounted.end()) return std::nullopt;
        return found->second;
    }
    std::map<std::string, std::string> mounted;
    std::vector<std::string> asked;
};

TEST_F(DropHandlerTest, NetworkLocationsAreWalkedThroughTheirMountAndListedAsTheUserSawThem) {
    const std::string mount = "/run/user/1000/gvfs/sftp:host=fs01,user=anna";
    FakeFileSystem posix('/');
    FakeNetworkLocations locations;
    DropHandler linuxHandler{{posix, clipboard, msgBox, beep, rules, image1, &locations}};
    locations.mounted["sftp://anna:geheim@fs01/srv/Akte%20%C3%9C/"] = mount + "/srv/Akte Ü";
    locations.mounted["sftp://anna@fs01/srv/Brief.txt"] = mount + "/srv/Brief.txt";
    posix.AddFolder(mount + "/srv/Akte Ü");
    posix.AddFile(mount + "/srv/Akte Ü/a.txt");
    posix.AddFolder(mount + "/srv/Akte Ü/Sub");
    posix.AddFile(mount + "/srv/Akte Ü/Sub/b.txt");
    posix.AddFolder(mount + "/srv/Akte Ü/Zu");
    posix.MakeUnlistable(mount + "/srv/Akte Ü/Zu/");
    posix.AddFile(mount + "/srv/Brief.txt");
    posix.AddFile("/home/anna/lokal.txt");
    const DropData drop{
        true,
        {"sftp://anna:geheim@fs01/srv/Akte%20%C3%9C/", "smb://fs01/weg/", "/home/anna/lokal.txt",
         "sftp://anna@fs01/srv/Brief.txt", "sftp://fs01/m%FCll", "sftp://fs01/leer%3F"}};

    SetOptions("10100011000110");  // arrival order, full path, files and folders, expanded
    linuxHandler.HandleDrop(drop, progress);
    EXPECT_EQ(clipboard.text,
              "sftp://fs01/srv/Akte Ü\r\n"
              "sftp://fs01/srv/Akte Ü/a.txt\r\n"
              "sftp://fs01/srv/Akte Ü/Sub/b.txt\r\n"
              "sftp://fs01/srv/Akte Ü/Sub\r\n"
              "sftp://fs01/srv/Akte Ü/Zu\r\n"
              "/home/anna/lokal.txt\r\n"
              "sftp://fs01/srv/Brief.txt\r\n");
    // what is not text is never asked after: it cannot be written
    EXPECT_EQ(locations.asked,
              (std::vector<std::string>{"sftp://anna:geheim@fs01/srv/Akte%20%C3%9C/",
                                        "smb://fs01/weg/", "sftp://anna@fs01/srv/Brief.txt"}));
    // the messages in drop order, the folders not read last, each named as the list names it
    ASSERT_EQ(msgBox.shown.size(), 4u);
    EXPECT_EQ(msgBox.shown[0].prompt,
              "Der Ort 'smb://fs01/weg'\r"
              "ist ein Netzwerkort, den Quarnel! nicht lesen kann, weil er nicht als Ordner "
              "eingebunden ist, und wird daher nicht berücksichtigt.\r"
              "Ist er im Dateimanager geöffnet, fehlt dem System dafür gvfs-fuse (GNOME und "
              "verwandte Arbeitsumgebungen) oder kio-fuse (KDE).");
    EXPECT_EQ(msgBox.shown[0].buttonsAndIcon, 0);
    EXPECT_TRUE(msgBox.shown[1].prompt.starts_with("Der Verzeichnisname 'sftp://fs01/m?ll'\r"));
    EXPECT_TRUE(msgBox.shown[2].prompt.starts_with("Der Verzeichnisname 'sftp://fs01/leer?'\r"));
    EXPECT_TRUE(
        msgBox.shown[3].prompt.starts_with("Das Verzeichnis 'sftp://fs01/srv/Akte Ü/Zu'\r"));
    for (const ShownMessage& message : msgBox.shown) {
        EXPECT_EQ(message.prompt.find("geheim"), std::string::npos);
        EXPECT_EQ(message.prompt.find("gvfs/"), std::string::npos);
    }

    msgBox.shown.clear();
    SetOptions("10010011000110");  // without path
    linuxHandler.HandleDrop(drop, progress);
    EXPECT_EQ(clipboard.text,
              "Akte Ü\r\na.txt\r\nb.txt\r\nSub\r\nZu\r\nlokal.txt\r\nBrief.txt\r\n");

    // where the platform reads no network location, each is said and the rest goes on
    msgBox.shown.clear();
    DropHandler withoutLocations{{posix, clipboard, msgBox, beep, rules, image1}};
    withoutLocations.HandleDrop({true, {"sftp://anna@fs01/srv/Brief.txt", "/home/anna/lokal.txt"}},
                                progress);
    EXPECT_EQ(clipboard.text, "lokal.txt\r\n");
    ASSERT_EQ(msgBox.shown.size(), 1u);
    EXPECT_TRUE(msgBox.shown[0].prompt.starts_with("Der Ort 'sftp://fs01/srv/Brief.txt'\r"));
}

TEST_F(DropHandlerTest, ActiveListIsChosenOncePerDropWhileOtherFlagsAreReadPerEntry) {
    // A message box runs the event loop, as the dialog's clicks do: change the options then.
    struct ChangingMsgBox final : MsgBox {
        void Show(std::string_view, int, std::string_view) override {
            OptionFlags = OptionFlagsFromString("10100011000110");
        }
    } changingMsgBox;
    DropHandler changing{{files, clipboard, changingMsgBox, beep, rules, image1}};
    files.AddFile("C:\\x\\z.txt");
    files.AddFile("C:\\x\\b.txt");
    files.AddFile("C:\\x\\a.txt");
    changing.HandleDrop({true, {"C:\\x\\z.txt", "C:\\x\\wer?", "C:\\x\\b.txt", "C:\\x\\a.txt"}},
                        progress);
    EXPECT_EQ(ActiveList, 1);
    EXPECT_EQ(clipboard.text, "C:\\x\\a.txt\r\nC:\\x\\b.txt\r\nz.txt\r\n");
}

TEST_F(DropHandlerTest, ThousandsOfNamesAreNeitherLimitedNorTruncated) {
    SetOptions("10100011000110");
    std::vector<std::string> names;
    for (int i = 0; i < 40000; ++i) {
        names.push_back("C:\\many\\" + std::to_string(i) + ".txt");
        files.AddFile(names.back());
    }
    Drop(names);
    std::string expected;
    for (const auto& name : names) expected += name + "\r\n";
    EXPECT_EQ(clipboard.text, expected);
}

}  // namespace
}  // namespace quarnel
