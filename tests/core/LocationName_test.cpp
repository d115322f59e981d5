#include "core/LocationName.hpp"

#include <gtest/gtest.h>

#include "core/NameCheck.hpp"
#include "platform/NetworkLocations.hpp"

namespace quarnel {
namespace {

TEST(LocationName, IsSchemeHostAndPathPercentDecoded) {
    EXPECT_EQ(LocationName("smb://fs01/Projekte%202026/Akte/%C3%9Cbersicht.pdf"),
              "smb://fs01/Projekte 2026/Akte/Übersicht.pdf");
    // the port is part of the place; a folder's trailing "/" is not, nor is the bare root's
    EXPECT_EQ(LocationName("sftp://server:2222/home/anna/Ordner/"),
              "sftp://server:2222/home/anna/Ordner");
    EXPECT_EQ(LocationName("sftp://server/"), "sftp://server");
    EXPECT_EQ(LocationName("sftp://server"), "sftp://server");
    // an "@" in the path is a name's, not a login's
    EXPECT_EQ(LocationName("dav://cloud/anna@example.org.txt"), "dav://cloud/anna@example.org.txt");
}

TEST(LocationName, NeverWritesTheLogin) {
    EXPECT_EQ(LocationName("smb://anna:geheim@fs01/projekte/"), "smb://fs01/projekte");
    EXPECT_EQ(LocationName("sftp://anna@host:22022/srv"), "sftp://host:22022/srv");
    // a password holding "@", written plainly or encoded, or a domain before the user
    EXPECT_EQ(LocationName("sftp://anna:ge@heim@host/srv"), "sftp://host/srv");
    EXPECT_EQ(LocationName("smb://FIRMA;anna:ge%40heim%2F@fs01/x"), "smb://fs01/x");
    EXPECT_EQ(LocationName("ftp://anna:geheim@host"), "ftp://host");
}

TEST(LocationName, KeepsWhatIsNoEscapeAndLeavesBytesThatAreNoTextToTheCheck) {
    // "%" without two hex digits after it stays as written
    EXPECT_EQ(LocationName("smb://fs01/100%/a%zz%4"), "smb://fs01/100%/a%zz%4");
    // a Latin-1 "ü", a line feed: decoded bytes that no line of text may hold; the drop refuses
    // such a location with the "?" message instead of writing them
    const std::string latin1 = LocationName("smb://fs01/m%FCll");
    EXPECT_EQ(latin1, "smb://fs01/m\xFCll");
    EXPECT_TRUE(HasInvalidCharacters(latin1));
    EXPECT_TRUE(HasInvalidCharacters(LocationName("smb://fs01/a%0Ab")));
    EXPECT_TRUE(HasInvalidCharacters(LocationName("smb://fs01/wer%3F")));
    EXPECT_FALSE(HasInvalidCharacters(LocationName("smb://fs01/%C3%A4%20%E2%82%AC")));
}

TEST(LocationName, NetworkLocationsAreToldFromFullPathNames) {
    for (const char* location :
         {"smb://fs01/x", "sftp://", "SFTP://host/", "dav+sd://host/x", "afp.x-1://h"}) {
        EXPECT_TRUE(IsNetworkLocation(location)) << location;
    }
    for (const char* path : {"/home/anna/smb://x", "C:\\Akte", "C://Akte", "\\\\fs01\\projekte",
                             "1smb://x", "s b://x", "file:/tmp/x", "", "://x"}) {
        EXPECT_FALSE(IsNetworkLocation(path)) << path;
    }
}

}  // namespace
}  // namespace quarnel
