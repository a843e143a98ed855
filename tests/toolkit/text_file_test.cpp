#include "support/file_size_limit.h"
#include "support/temp_dir.h"
#include "toolkit/exceptions.h"
#include "toolkit/text_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace std::string_literals;
using Lines = std::vector<std::string>;

namespace {
struct ReadCase {
    const char* what;
    std::string bytes;
    Lines lines;
};

const std::vector<ReadCase> kReadCases = {
    {"empty file", "", {}},
    {"last line without line end", "abc", {"abc"}},
    {"CR LF at the end adds no line", "abc\r\n", {"abc"}},
    {"CR LF CR LF at the end gives one empty line", "abc\r\n\r\n", {"abc", ""}},
    {"lone CR LF", "\r\n", {""}},
    {"two CR LF", "\r\n\r\n", {"", ""}},
    {"bare CR ends a line", "a\rb", {"a", "b"}},
    {"bare CR at the end", "a\r", {"a"}},
    {"CR CR at the end", "a\r\r", {"a", ""}},
    {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
    {"only one LF after CR is skipped", "a\r\n\nb", {"a", "\nb"}},
    {"LF-only file is one line", "a\nb\nc\n", {"a\nb\nc\n"}},
    {"lone LF", "\n", {"\n"}},
    {"LF before CR stays in the line", "a\n\rb", {"a\n", "b"}},
    {"0x1A ends line and file",
     "a\x1A"
     "b\r\nc\r\n",
     {"a"}},
    {"0x1A at the start",
     "\x1A"
     "abc\r\n",
     {}},
    {"0x1A alone", "\x1A", {}},
    {"0x1A after CR LF adds no line",
     "a\r\n\x1A"
     "b",
     {"a"}},
    {"0x1A after CR LF CR LF", "a\r\n\r\n\x1A", {"a", ""}},
    {"0x1A between CR and LF", "a\r\x1A\nb", {"a"}},
    {"0x1A after bare CR", "a\r\x1A", {"a"}},
    {"LF-only lines up to 0x1A", "a\nb\x1A\nc", {"a\nb"}},
    {"other bytes stay as they are", "\x01\xC0\xFF\x00\t z\r\n"s, {"\x01\xC0\xFF\x00\t z"s}},
};

class TextFileTest : public ::testing::Test {
protected:
    TempDir dir;
};

TEST_F(TextFileTest, ReaderLineEnds) {
    for (const auto& c : kReadCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SplitTextLines(c.bytes), c.lines);
        dir.Write("f.txt", c.bytes);
        EXPECT_EQ(ReadTextFile(dir.File("f.txt")), c.lines);
    }
}

TEST_F(TextFileTest, ReaderHasNoLineLengthLimit) {
    // Lengths around the byte limit of short strings and the reader's 64 KiB chunks, so a CR LF
    // falls across a chunk boundary.
    for (size_t len : {size_t(255), size_t(256), size_t(65535), size_t(65536), size_t(3) << 20}) {
        SCOPED_TRACE(len);
        std::string a(len, 'x'), b(len / 2 + 1, '\xE9');
        dir.Write("long.txt", a + "\r\n" + b + "\r\n");
        EXPECT_EQ(ReadTextFile(dir.File("long.txt")), (Lines{a, b}));
    }
}

TEST_F(TextFileTest, ReaderTakesProgramStyleNames) {
    dir.Write("f.txt", "one\r\ntwo\r\n");
    std::string name = dir.ProgramName() + "f.txt";
    ASSERT_NE(name.find('\\'), std::string::npos);
    EXPECT_EQ(ReadTextFile(name), (Lines{"one", "two"}));
}

TEST_F(TextFileTest, ReaderErrorsNameTheFile) {
    std::filesystem::create_directory(dir.File("folder.dat"));
    for (const std::string name : {"missing.dat", "folder.dat"}) {
        SCOPED_TRACE(name);
        try {
            ReadTextFile(dir.File(name));
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_NE(e.Message.find(dir.File(name)), std::string::npos) << e.Message;
        }
    }
}

TEST_F(TextFileTest, ReaderErrorForUnreadableFile) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    dir.Write("locked.dat", "x\r\n");
    ::chmod(dir.File("locked.dat").c_str(), 0);
    EXPECT_THROW(ReadTextFile(dir.File("locked.dat")), EInOutError);
}

struct WriteCase {
    const char* what;
    Lines lines;
    std::string bytes;
};

TEST_F(TextFileTest, WriterEndsEveryLineWithCRLF) {
    const std::vector<WriteCase> cases = {
        {"no lines", {}, ""},
        {"one empty line", {""}, "\r\n"},
        {"two lines", {"a", "b"}, "a\r\nb\r\n"},
        {"empty line at the end", {"a", ""}, "a\r\n\r\n"},
        {"LF stays as it is", {"a\nb\n"}, "a\nb\n\r\n"},
        {"bytes as they are", {"\x01\xC0\xFF\x00"s}, "\x01\xC0\xFF\x00\r\n"s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A longer file of the same name is replaced, not overwritten in place.
        dir.Write("out.txt", std::string(1000, 'z'));
        WriteTextFile(dir.File("out.txt"), c.lines);
        EXPECT_EQ(dir.Read("out.txt"), c.bytes);
        EXPECT_EQ(JoinTextLines(c.lines), c.bytes);
        EXPECT_EQ(dir.Entries(), Lines{"out.txt"}) << "nothing left beside the file";
    }
}

TEST_F(TextFileTest, WriterThenReaderGiveTheLinesBack) {
    const Lines lines = {"", "a", "\x01\x01", "x\ny", std::string(70000, 'q'), ""};
    WriteTextFile(dir.ProgramName() + "rt.txt", lines);
    EXPECT_EQ(ReadTextFile(dir.File("rt.txt")), lines);
}

TEST_F(TextFileTest, WriterKeepsTheFileMode) {
    dir.Write("mode.txt", "old");
    ::chmod(dir.File("mode.txt").c_str(), 0640);
    WriteTextFile(dir.File("mode.txt"), {"new"});
    struct stat st;
    ASSERT_EQ(::stat(dir.File("mode.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(TextFileTest, FailedWriteLeavesTheOldFile) {
    const std::string old = "1\x01old\x01"
                            "5\x01keep me\r\n\x1A tail";
    dir.Write("main.dat", old);
    Lines big(20000, std::string(40, 'n'));
    {
        FileSizeLimit limit(4096);
        EXPECT_THROW(WriteTextFile(dir.File("main.dat"), big), EInOutError);
    }
    EXPECT_EQ(dir.Read("main.dat"), old);
    EXPECT_EQ(dir.Entries(), Lines{"main.dat"});
}

TEST_F(TextFileTest, FailedWriteInReadOnlyFolderLeavesTheOldFile) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    dir.Write("main.dat", "old\r\n");
    ::chmod(dir.Path().c_str(), 0555);
    EXPECT_THROW(WriteTextFile(dir.File("main.dat"), {"new"}), EInOutError);
    ::chmod(dir.Path().c_str(), 0755);
    EXPECT_EQ(dir.Read("main.dat"), "old\r\n");
    EXPECT_EQ(dir.Entries(), Lines{"main.dat"});
}

TEST_F(TextFileTest, WriteErrorsNameTheFile) {
    std::filesystem::create_directory(dir.File("main.dat"));
    dir.Write("main.dat/inside", "x");
    for (const std::string name : {"nofolder/out.txt", "main.dat"}) {
        SCOPED_TRACE(name);
        try {
            WriteTextFile(dir.File(name), {"x"});
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_NE(e.Message.find(dir.File(name)), std::string::npos) << e.Message;
        }
    }
    EXPECT_EQ(dir.Read("main.dat/inside"), "x");
    EXPECT_EQ(dir.Entries(), Lines{"main.dat"});
}

TEST_F(TextFileTest, WriteFilesReplacesAllOrNone) {
    dir.Write("a.txt", "old a");
    EXPECT_THROW(WriteTextFiles({{dir.File("a.txt"), {"new a"}}, {dir.File("no/b.txt"), {"b"}}}),
                 EInOutError);
    EXPECT_EQ(dir.Read("a.txt"), "old a");
    EXPECT_EQ(dir.Entries(), Lines{"a.txt"});

    WriteTextFiles({{dir.File("a.txt"), {"new a"}}, {dir.File("b.txt"), {"b"}}});
    EXPECT_EQ(dir.Read("a.txt"), "new a\r\n");
    EXPECT_EQ(dir.Read("b.txt"), "b\r\n");
}

TEST_F(TextFileTest, CreateEmptyFileOnlyWhenNoneExists) {
    CreateEmptyFileIfMissing(dir.File("new.dat"));
    EXPECT_EQ(dir.Read("new.dat"), "");

    dir.Write("full.dat", "keep\r\n");
    CreateEmptyFileIfMissing(dir.File("full.dat"));
    EXPECT_EQ(dir.Read("full.dat"), "keep\r\n");

    std::filesystem::create_directory(dir.File("folder.dat"));
    CreateEmptyFileIfMissing(dir.File("folder.dat"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder.dat")));

    EXPECT_THROW(CreateEmptyFileIfMissing(dir.File("nofolder/x.dat")), EInOutError);
}
} // namespace
