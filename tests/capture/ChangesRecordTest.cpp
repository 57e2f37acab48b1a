// The record of changes: what it writes, what it reads back, and that a
// damaged record is reported and never overwritten.

#include "capture/ChangesRecord.h"
#include "capture/ChangesRecordLocation.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Orvanta {

namespace {

// Builds a change whose fields are hard to store as lines of text. The world name holds a
// backslash, a line feed, a carriage return, a control byte and bytes above 127, so a writer that
// did not escape would split or alter its line. The agents include a negative old value and
// 2147483647, the largest signed 32-bit id.
WorldChange Slowed()
{
    WorldChange change;
    change.id = "5f1c0a93d2e4b871";
    change.when = "2027-01-04T14:05:09Z";
    change.game = "Docking Station";
    change.world = "Back\\slash\nand\r\x01 \xE9t\xE9";  // Windows-1252 bytes stay bytes
    change.classifier = {2, 13, 7};
    change.name = "Bee hive";
    change.kind = WorldChangeKind::Slow;
    change.factor = 4;
    change.agents = {{17, 10}, {18, -3}, {2147483647, 0}};
    return change;
}

TEST(ChangesRecord, WritesOneBlockPerChangeAndReadsItBackExactly)
{
    // The second change takes the other paths: the other kind, and an empty name that has to come
    // back empty.
    WorldChange paused = Slowed();
    paused.id = "b";
    paused.kind = WorldChangeKind::Pause;
    paused.factor = 1;
    paused.name.clear();
    const std::string text = FormatChangesRecord({Slowed(), paused});
    // The text is compared up to the classifier line. The backslash becomes two characters, the
    // control byte becomes the four plain characters \x01, and the byte E9 passes through as it
    // is. The lines after these are covered by reading the record back.
    const std::string head = "orvanta-changes 1\nchange 5f1c0a93d2e4b871\nwhen 2027-01-04T14:05:09Z\ngame Docking "
                             "Station\nworld Back\\\\slash\\nand\\r\\x01 \xE9t\xE9\nclassifier 2 13 7\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    const ChangesRecordParse read = ParseChangesRecord(text);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.changes, (std::vector<WorldChange>{Slowed(), paused}));
    EXPECT_EQ(DescribeChange(read.changes[0]), "Slow 2 13 7 (Bee hive) by 4");
    // Without a name the brackets go as well, and a pause shows no factor although its field holds
    // 1.
    EXPECT_EQ(DescribeChange(read.changes[1]), "Pause 2 13 7");
}

TEST(ChangesRecord, ToleratesWhatALaterWriterMayAddAndWindowsLineEnds)
{
    // Starts with a UTF-8 byte order mark and ends its lines with CR LF. The blank line and the
    // unknown key colour are skipped, and when, game, world and name may be absent.
    const ChangesRecordParse read = ParseChangesRecord(
        "\xEF\xBB\xBForvanta-changes 1\r\n\r\nchange x\r\nkind pause\r\nclassifier 2 1 3\r\ncolour blue\r\nagents "
        "1\r\n5 1\r\nend\r\n");
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_EQ(read.changes.size(), 1u);
    EXPECT_EQ(read.changes[0].agents, (std::vector<AgentOldValue>{{5, 1}}));
}

TEST(ChangesRecord, ADamagedRecordNamesItsLine)
{
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "line 1: the file is empty"},
        {"orvanta-changes 2\n", "line 1: the record was written by a later version of Orvanta (format 2)"},
        {"changes\n", "line 1: this is not a record of changes (expected \"orvanta-changes 1\")"},
        {"orvanta-changes 1\nchange a\nkind pause\nclassifier 2 1 3\n", "line 4: the change a has no \"end\" line"},
        {"orvanta-changes 1\nchange a\nkind pause\nclassifier 2 1 3\nagents 3\n1 0\nend\n",
         "line 7: expected an agent's unique id and its old value"},
        {"orvanta-changes 1\nchange a\nkind pause\nclassifier 2 1 3\nagents 99999999\n1 0\n",
         "line 6: the change a ends before its agents do"},
        {"orvanta-changes 1\nchange a\nkind stop\n", "line 3: the kind must be pause or slow"},
        {"orvanta-changes 1\nchange a\nkind slow\nfactor 0\n", "line 4: the factor must be a whole number from 1"},
        {"orvanta-changes 1\nchange a\nname bad\\q\n", "line 3: a text holds a broken escape"},
        {"orvanta-changes 1\nchange a\nname bad\\x4\n", "line 3: a text holds a broken escape"},
        {"orvanta-changes 1\nchange a\nclassifier 2 1\n", "line 3: expected \"classifier FAMILY GENUS SPECIES\""},
        {"orvanta-changes 1\nchange a\nkind pause\nend\n", "line 4: the change a lacks its kind or classifier"},
        {"orvanta-changes 1\nchange a\nkind pause\nclassifier 1 2 3\nend\nchange a\n",
         "line 6: the change a is listed twice"},
        {"orvanta-changes 1\nkind pause\n", "line 2: expected \"change ID\""},
        // An id that a line end could change when the record is written back.
        {"orvanta-changes 1\nchange a\r\r\nkind pause\n", "line 2: expected \"change ID\""},
        {"orvanta-changes 1\nchange a\tb\n", "line 2: expected \"change ID\""},
    };
    for (const Case& c : cases) {
        const ChangesRecordParse read = ParseChangesRecord(c.text);
        EXPECT_FALSE(read.ok) << c.text;
        EXPECT_EQ(read.error, c.error) << c.text;
    }
}

TEST(ChangesRecord, TheFileIsMadeWithItsFolderAndADamagedOneIsNeverOverwritten)
{
    Orvanta::Test::TemporaryFolder folder("changes-record");
    const std::string path = (folder / "new folder" / "changes.txt").string();
    EXPECT_TRUE(LoadChangesRecord(path).ok);  // none yet: an empty record
    ASSERT_TRUE(StoreChange(path, Slowed()).ok);
    WorldChange second = Slowed();
    second.id = "second";
    ASSERT_TRUE(StoreChange(path, second).ok);
    second.factor = 9;
    ASSERT_TRUE(StoreChange(path, second).ok);  // the same id replaces
    ChangesRecordParse read = LoadChangesRecord(path);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.changes, (std::vector<WorldChange>{Slowed(), second}));
    ASSERT_TRUE(ForgetChange(path, Slowed().id).ok);
    EXPECT_EQ(LoadChangesRecord(path).changes, (std::vector<WorldChange>{second}));

    const std::string damaged = "orvanta-changes 1\nchange a\nkind pau";
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the load below reads it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;
    read = LoadChangesRecord(path);
    EXPECT_FALSE(read.ok);
    EXPECT_NE(read.error.find("is damaged: line 3: the kind must be pause or slow"), std::string::npos) << read.error;
    EXPECT_FALSE(StoreChange(path, Slowed()).ok);
    EXPECT_FALSE(ForgetChange(path, "a").ok);
    // Binary mode, so that no line end is translated and the comparison covers the bytes
    // themselves.
    std::ifstream in(path, std::ios::binary);
    std::stringstream kept;
    kept << in.rdbuf();
    EXPECT_EQ(kept.str(), damaged);
}

TEST(ChangesRecordLocation, LiesBesideTheSettingsFile)
{
    // An absolute first path wins. A relative or null one falls back to .config under the home
    // folder, and with an empty home as well the result is an empty string.
    EXPECT_EQ(XdgChangesRecordPath("/xdg", "/home/ann"), "/xdg/Orvanta/changes.txt");
    EXPECT_EQ(XdgChangesRecordPath("relative", "/home/ann"), "/home/ann/.config/Orvanta/changes.txt");
    EXPECT_EQ(XdgChangesRecordPath(nullptr, "/home/ann"), "/home/ann/.config/Orvanta/changes.txt");
    EXPECT_EQ(XdgChangesRecordPath(nullptr, ""), "");
}

}  // namespace

}  // namespace Orvanta
