/*
 * Checks the toolkit's text file functions end to end in a temporary folder. Reading splits bytes
 * into lines at CR, skipping one following LF; it keeps LF inside lines and stops at 0x1A. Writing
 * ends every line with CR LF and replaces the old file only once the new text is whole, keeping
 * its mode, owner and any symbolic link, whose target receives the text. Errors are EInOutError
 * messages that name the file and give the system's error text. Tests where permissions matter run
 * the call in a child process as an unprivileged user, since root passes every permission check.
 */
#include "support/child_process.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"
#include "toolkit/bitmap.h"
#include "toolkit/exceptions.h"
#include "toolkit/file_names.h"
#include "toolkit/text_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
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

// CR ends a line and swallows one LF after it, a lone LF is ordinary text, the end of the bytes
// adds no empty line, and 0x1A ends the text at once. Example: "a\r\n\nb" gives "a" then "\nb",
// the second LF starting the next line; "a\r\r" gives "a" and one empty line ended by the second
// CR.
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

// SplitTextLines and ReadTextFile must agree on every case, and the file is rewritten each round.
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
        // b is made of a byte above 0x7F and is half as long plus one. With len 65535 the CR lands
        // on offset 65535, the last byte of the first 64 KiB chunk, and its LF on offset 65536,
        // the first byte of the next.
        std::string a(len, 'x'), b(len / 2 + 1, '\xE9');
        dir.Write("long.txt", a + "\r\n" + b + "\r\n");
        EXPECT_EQ(ReadTextFile(dir.File("long.txt")), (Lines{a, b}));
    }
}

TEST_F(TextFileTest, ReaderTakesProgramStyleNames) {
    dir.Write("f.txt", "one\r\ntwo\r\n");
    std::string name = dir.ProgramName() + "f.txt";
    // Makes sure the name really uses backslashes, so the test cannot pass on a native path.
    ASSERT_NE(name.find('\\'), std::string::npos);
    EXPECT_EQ(ReadTextFile(name), (Lines{"one", "two"}));
}

TEST_F(TextFileTest, ReaderErrorsNameTheFile) {
    // The folder is created first, so that opening it fails for being a folder rather than for
    // being missing.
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
    // Root reads every file: the read runs as an unprivileged user, the file's owner.
    GiveToUnprivileged(dir.Path(), 0755);
    dir.Write("locked.dat", "x\r\n");
    // Mode 0 leaves even the owner no read right, so the child's open fails with EACCES.
    GiveToUnprivileged(dir.File("locked.dat"), 0);
    const std::string name = dir.File("locked.dat");
    const ChildReport r = RunChild(
        [&] {
            ReadTextFile(name);
            return std::string("read");
        },
        {.unprivileged = true});
    EXPECT_EQ(r.end.code, ChildInOutError);
    // The whole message is compared, including the system's text for EACCES.
    EXPECT_EQ(r.text, "Cannot open file \"" + name + "\". " + std::strerror(EACCES));
}

struct WriteCase {
    const char* what;
    Lines lines;
    std::string bytes;
};

// Every line, the last included, gets CR LF, so no lines give an empty file and one empty line
// gives just CR LF. JoinTextLines must produce the same bytes as the file.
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
        // The replacing write leaves no temporary file beside the result.
        EXPECT_EQ(dir.Entries(), Lines{"out.txt"}) << "nothing left beside the file";
    }
}

TEST_F(TextFileTest, WriterThenReaderGiveTheLinesBack) {
    // Empty first and last lines survive because each line is written with CR LF and the reader
    // drops only the last terminator. The 70000-byte line crosses a 64 KiB chunk, and "x\ny" keeps
    // its LF.
    const Lines lines = {"", "a", "\x01\x01", "x\ny", std::string(70000, 'q'), ""};
    // Written under the program-style name and read under the native one, so both must reach the
    // same file.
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
    // The old bytes include 0x01, CR LF, and 0x1A followed by more text, and they are compared
    // raw, so any rewrite would show.
    const std::string old = "1\x01old\x01"
                            "5\x01keep me\r\n\x1A tail";
    dir.Write("main.dat", old);
    // 20000 lines of 40 bytes plus CR LF make 840000 bytes, far above the 4096-byte limit, so the
    // write must fail part-way.
    Lines big(20000, std::string(40, 'n'));
    {
        // The limit lives only inside this block, so the checks after it run without it.
        FileSizeLimit limit(4096);
        EXPECT_THROW(WriteTextFile(dir.File("main.dat"), big), EInOutError);
    }
    EXPECT_EQ(dir.Read("main.dat"), old);
    // No partly written copy is left beside the old file.
    EXPECT_EQ(dir.Entries(), Lines{"main.dat"});
}

TEST_F(TextFileTest, InAFolderThatTakesNoNewFileAWritableFileIsWrittenInPlace) {
    // Root writes into read-only folders: the save runs as an unprivileged user in a folder of
    // root's (mode 755). The copy written beside a file cannot be made there, so a file the user
    // may write is written in place, its copy kept meanwhile in a folder of the user's own; one
    // the user may not write, or one that is not there yet, is refused, naming the file.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give the folder to another user";
    // A folder that only the unprivileged user may enter; it becomes the child's HOME, where the
    // in-place copy is kept.
    TempDir home;
    GiveToUnprivileged(home.Path(), 0700);
    struct Case {
        const char* what;
        mode_t mode; // of main.dat, root's; 0: no main.dat
        bool saved;
    };
    const std::vector<Case> cases = {
        {"a file anyone may write", 0666, true},
        {"a file the user may only read", 0644, false},
        {"no file yet", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        ::chmod(folder.Path().c_str(), 0755);
        if (c.mode != 0) {
            folder.Write("main.dat", "old\r\n");
            ::chmod(folder.File("main.dat").c_str(), c.mode);
        }
        const std::string name = folder.File("main.dat");
        const ChildReport r = RunChild(
            [&] {
                ::setenv("HOME", home.Path().c_str(), 1);
                WriteTextFile(name, {"new"});
                return std::string("saved");
            },
            {.unprivileged = true});
        if (c.saved) {
            EXPECT_EQ(r.text, "saved");
            EXPECT_EQ(folder.Read("main.dat"), "new\r\n");
        } else {
            EXPECT_EQ(r.end.code, ChildInOutError);
            EXPECT_EQ(r.text, "Cannot create file \"" + name + "\". " + std::strerror(EACCES));
            // With no file there is no old text to compare.
            if (c.mode != 0) {
                EXPECT_EQ(folder.Read("main.dat"), "old\r\n");
            }
        }
        // A refused save creates no main.dat, and no case leaves anything beside it.
        EXPECT_EQ(folder.Entries(), c.mode != 0 ? Lines{"main.dat"} : Lines{});
        // The user's folder for such copies holds none once the save is over.
        std::error_code ec;
        // The error_code form ends the walk on an error instead of throwing; only folders may
        // remain under home.
        for (auto it = std::filesystem::recursive_directory_iterator(home.Path(), ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            EXPECT_TRUE(it->is_directory()) << it->path() << " left behind";
    }
}

TEST_F(TextFileTest, WriteErrorsNameTheFile) {
    // main.dat is a folder holding a file, so the save cannot replace it; the file inside must
    // survive, and nothing may be added beside it.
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
    // The second file's folder is missing, so the whole save fails and a.txt is not touched. The
    // next save, with both names valid, replaces both files.
    dir.Write("a.txt", "old a");
    EXPECT_THROW(WriteTextFiles({{dir.File("a.txt"), {"new a"}}, {dir.File("no/b.txt"), {"b"}}}),
                 EInOutError);
    EXPECT_EQ(dir.Read("a.txt"), "old a");
    EXPECT_EQ(dir.Entries(), Lines{"a.txt"});

    WriteTextFiles({{dir.File("a.txt"), {"new a"}}, {dir.File("b.txt"), {"b"}}});
    EXPECT_EQ(dir.Read("a.txt"), "new a\r\n");
    EXPECT_EQ(dir.Read("b.txt"), "b\r\n");
}

// An existing file, or even a folder of that name, is left as it is without error; only a missing
// parent folder raises.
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

// The texts the reader and the writer raise for a file and a system error number.
std::string OpenText(const std::string& name, int err) {
    return "Cannot open file \"" + DisplayName(name) + "\". " + std::strerror(err);
}
std::string CreateText(const std::string& name, int err) {
    return "Cannot create file \"" + DisplayName(name) + "\". " + std::strerror(err);
}
// Gives 0 when stat fails, which no expected mode equals.
mode_t Mode(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}
// lstat examines the name itself, so a link is seen as a link and not as its target.
bool IsLink(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}
std::string LinkTarget(const std::string& path) {
    return std::filesystem::read_symlink(path).string();
}
// The message of the EInOutError that `run` raises, or "no error".
template <class F> std::string InOutMessage(F run) {
    try {
        run();
    } catch (const EInOutError& e) {
        return e.Message;
    }
    return "no error";
}

TEST_F(TextFileTest, WriterRefusesAFileThisUserMayNotWriteWithTheTextOfOpeningIt) {
    // Root may write anything: the save runs as an unprivileged user, owner of the folder and of
    // a file whose mode gives no one the right to write it.
    GiveToUnprivileged(dir.Path(), 0755);
    dir.Write("main.dat", "old\r\n");
    // 0444 takes the write right even from the owner, who may still change the mode, as the second
    // child does.
    GiveToUnprivileged(dir.File("main.dat"), 0444);
    const std::string name = dir.ProgramName() + "main.dat";
    const std::string path = dir.File("main.dat");
    const ChildReport refused = RunChild(
        [&] {
            // What opening the file for writing says, then what the save says.
            const int fd = ::open(path.c_str(), O_WRONLY);
            // The child first opens the file for writing itself. The save's refusal must read
            // exactly like the refusal of that open, both in the Cannot create form.
            const std::string opening = fd < 0 ? CreateText(name, errno) : "opened";
            return opening + "\n" + InOutMessage([&] { WriteTextFile(name, {"new"}); });
        },
        {.unprivileged = true});
    // Anything other than an exit with ChildDone prints the code, signal and text.
    ASSERT_TRUE(refused.end.exited && refused.end.code == ChildDone)
        << refused.end.code << " " << refused.end.signal << " " << refused.text;
    EXPECT_EQ(refused.text, CreateText(name, EACCES) + "\n" + CreateText(name, EACCES));
    EXPECT_EQ(dir.Read("main.dat"), "old\r\n");
    EXPECT_EQ(Mode(path) & 07777, 0444u);
    EXPECT_EQ(dir.Entries(), Lines{"main.dat"}) << "nothing written beside it";

    // Once its owner may write it again, the next save replaces it and keeps its mode.
    const ChildReport saved = RunChild(
        [&] {
            // The chmod runs in the child, as the file's owner.
            if (::chmod(path.c_str(), 0644) != 0)
                return std::string("chmod failed");
            WriteTextFile(name, {"new"});
            return std::string("saved");
        },
        {.unprivileged = true});
    EXPECT_EQ(saved.text, "saved");
    EXPECT_EQ(dir.Read("main.dat"), "new\r\n");
    EXPECT_EQ(Mode(path) & 07777, 0644u);
    EXPECT_EQ(dir.Entries(), Lines{"main.dat"});
}

// a.txt could be written but b.txt could not. The refusal of b comes before either file is
// replaced, so a.txt keeps its old text.
TEST_F(TextFileTest, SeveralFilesAreNotReplacedWhenOneMayNotBeWritten) {
    GiveToUnprivileged(dir.Path(), 0755);
    dir.Write("a.txt", "old a");
    dir.Write("b.txt", "old b");
    GiveToUnprivileged(dir.File("a.txt"), 0644);
    GiveToUnprivileged(dir.File("b.txt"), 0444);
    const std::string b = dir.File("b.txt");
    const ChildReport r = RunChild(
        [&] {
            WriteTextFiles({{dir.File("a.txt"), {"new a"}}, {b, {"new b"}}});
            return std::string("saved");
        },
        {.unprivileged = true});
    EXPECT_EQ(r.end.code, ChildInOutError);
    EXPECT_EQ(r.text, CreateText(b, EACCES));
    EXPECT_EQ(dir.Read("a.txt"), "old a");
    EXPECT_EQ(dir.Read("b.txt"), "old b");
    EXPECT_EQ(dir.Entries(), (Lines{"a.txt", "b.txt"}));
}

// Root writes over another user's file of mode 0440; afterwards the owner, group and mode are the
// old ones.
TEST_F(TextFileTest, RootSavesOverAnotherUsersFileAndItKeepsItsOwnerAndMode) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    dir.Write("main.dat", "old\r\n");
    GiveToUnprivileged(dir.File("main.dat"), 0440);
    WriteTextFile(dir.File("main.dat"), {"new"});
    struct stat st;
    ASSERT_EQ(::stat(dir.File("main.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kUnprivilegedUser);
    EXPECT_EQ(st.st_gid, kUnprivilegedGroup);
    EXPECT_EQ(st.st_mode & 07777, 0440u);
    EXPECT_EQ(dir.Read("main.dat"), "new\r\n");
}

TEST_F(TextFileTest, WriterFollowsASymbolicLinkAndLeavesTheLinkInPlace) {
    struct Case {
        const char* what;
        std::string link; // what main.dat leads to
    };
    std::filesystem::create_directories(dir.File("real/deeper"));
    // The last link, real/deeper/up.dat, holds "../stock.dat", which resolves from its own folder
    // to real/stock.dat; resolving it from main.dat's folder would reach a different file.
    const std::vector<Case> cases = {
        {"relative link into a folder", "real/stock.dat"},
        {"absolute link", dir.File("real/stock.dat")},
        {"link to a link", "hop.dat"},
        {"relative link from a link in another folder", "real/deeper/up.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Everything is reset each round; remove returns false for a name that is not there, so
        // the first round needs no special case.
        dir.Write("real/stock.dat", "old\r\n");
        ::chmod(dir.File("real/stock.dat").c_str(), 0640);
        std::filesystem::remove(dir.File("main.dat"));
        std::filesystem::remove(dir.File("hop.dat"));
        std::filesystem::remove(dir.File("real/deeper/up.dat"));
        std::filesystem::create_symlink("real/stock.dat", dir.File("hop.dat"));
        std::filesystem::create_symlink("../stock.dat", dir.File("real/deeper/up.dat"));
        std::filesystem::create_symlink(c.link, dir.File("main.dat"));

        EXPECT_EQ(ReadTextFile(dir.File("main.dat")), Lines{"old"});
        WriteTextFile(dir.ProgramName() + "main.dat", {"new", "stock"});
        ASSERT_TRUE(IsLink(dir.File("main.dat"))) << "the link stays a link";
        // The link keeps its exact target text, relative or absolute.
        EXPECT_EQ(LinkTarget(dir.File("main.dat")), c.link);
        EXPECT_EQ(dir.Read("real/stock.dat"), "new\r\nstock\r\n") << "the target has the stock";
        EXPECT_EQ(Mode(dir.File("real/stock.dat")) & 07777, 0640u) << "and keeps its mode";
        EXPECT_EQ(dir.Entries(), (Lines{"hop.dat", "main.dat", "real"}));
        std::vector<std::string> inReal;
        for (const auto& e : std::filesystem::directory_iterator(dir.File("real")))
            inReal.push_back(e.path().filename().string());
        std::sort(inReal.begin(), inReal.end());
        // No temporary file stays in the target's folder either.
        EXPECT_EQ(inReal, (Lines{"deeper", "stock.dat"})) << "nothing left beside the target";
    }
}

// A link to a missing file: the save creates real/stock.dat through it, and main.dat stays a link.
TEST_F(TextFileTest, ALinkLeadingNowhereGetsItsFileWhereItLeads) {
    std::filesystem::create_directory(dir.File("real"));
    std::filesystem::create_symlink("real/stock.dat", dir.File("main.dat"));
    WriteTextFile(dir.File("main.dat"), {"new"});
    EXPECT_TRUE(IsLink(dir.File("main.dat")));
    EXPECT_EQ(dir.Read("real/stock.dat"), "new\r\n");

    // The empty file made for a missing one goes there too, and an existing one stays.
    std::filesystem::create_symlink("real/empty.dat", dir.File("strings.dat"));
    CreateEmptyFileIfMissing(dir.File("strings.dat"));
    EXPECT_TRUE(IsLink(dir.File("strings.dat")));
    EXPECT_EQ(dir.Read("real/empty.dat"), "");
    CreateEmptyFileIfMissing(dir.File("main.dat"));
    EXPECT_EQ(dir.Read("real/stock.dat"), "new\r\n");

    // A link into a folder that does not exist: the save fails and creates nothing.
    std::filesystem::create_symlink("gone/stock.dat", dir.File("lost.dat"));
    // The message names the link, with ENOENT for the missing folder, and no folder is created for
    // it.
    EXPECT_EQ(InOutMessage([&] { WriteTextFile(dir.File("lost.dat"), {"x"}); }),
              CreateText(dir.File("lost.dat"), ENOENT));
    EXPECT_TRUE(IsLink(dir.File("lost.dat")));
    EXPECT_FALSE(dir.Exists("gone"));
}

// Two links leading to each other: every call fails with ELOOP in a message naming a.dat, and
// nothing is created.
TEST_F(TextFileTest, ALinkLoopIsAnErrorNamingTheFile) {
    std::filesystem::create_symlink("b.dat", dir.File("a.dat"));
    std::filesystem::create_symlink("a.dat", dir.File("b.dat"));
    EXPECT_EQ(InOutMessage([&] { WriteTextFile(dir.File("a.dat"), {"x"}); }),
              CreateText(dir.File("a.dat"), ELOOP));
    EXPECT_EQ(InOutMessage([&] { ReadTextFile(dir.File("a.dat")); }),
              OpenText(dir.File("a.dat"), ELOOP));
    EXPECT_THROW(CreateEmptyFileIfMissing(dir.File("a.dat")), EInOutError);
    EXPECT_EQ(dir.Entries(), (Lines{"a.dat", "b.dat"}));
}

// A pipe, a link to it and a folder each fail at once for reading, reading bytes and writing: the
// pipe and its link with ENOTSUP, the folder with EISDIR. Loading a picture from the pipe fails
// the same way.
TEST_F(TextFileTest, ANamedPipeIsRefusedAtOnceForReadingAndWriting) {
    ASSERT_EQ(::mkfifo(dir.File("pipe.dat").c_str(), 0644), 0);
    std::filesystem::create_symlink("pipe.dat", dir.File("link.dat"));
    std::filesystem::create_directory(dir.File("folder.dat"));
    const std::string pipe = dir.File("pipe.dat"), link = dir.File("link.dat");
    const std::string folder = dir.File("folder.dat");
    // In a child with an alarm: an open that waited for a writer would hang the test.
    const ChildReport r = RunChild(
        [&] {
            std::string out;
            for (const std::string& name : {pipe, link, folder}) {
                out += InOutMessage([&] { ReadTextFile(name); }) + "\n";
                out += InOutMessage([&] { ReadFileBytes(name); }) + "\n";
                out += InOutMessage([&] { WriteTextFile(name, {"x"}); }) + "\n";
            }
            TBitmap picture;
            out += InOutMessage([&] { picture.LoadFromFile(pipe); }) + "\n";
            // Not wrapped in InOutMessage: the child reaching its return, and so ChildDone, shows
            // this call raises nothing for the existing pipe.
            CreateEmptyFileIfMissing(pipe);
            return out;
        },
        {.alarmSeconds = 20});
    // A child killed by the alarm does not exit normally, and its signal is printed.
    ASSERT_TRUE(r.end.exited) << "signal " << r.end.signal << " (the open waited)";
    EXPECT_EQ(r.end.code, ChildDone);
    std::string expected;
    for (const std::string& name : {pipe, link})
        expected += OpenText(name, ENOTSUP) + "\n" + OpenText(name, ENOTSUP) + "\n" +
                    CreateText(name, ENOTSUP) + "\n";
    expected += OpenText(folder, EISDIR) + "\n" + OpenText(folder, EISDIR) + "\n" +
                CreateText(folder, EISDIR) + "\n";
    expected += OpenText(pipe, ENOTSUP) + "\n";
    EXPECT_EQ(r.text, expected);
    struct stat st;
    ASSERT_EQ(::lstat(pipe.c_str(), &st), 0);
    // lstat is used, so a pipe replaced by a regular file under the same name would show.
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe is never replaced";
    EXPECT_TRUE(IsLink(link));
    EXPECT_EQ(dir.Entries(), (Lines{"folder.dat", "link.dat", "pipe.dat"}));
}

TEST_F(TextFileTest, ReadFileBytesGivesTheWholeFile) {
    // Sizes around the 64 KiB boundary, plus a 5 MiB file that takes many chunks.
    for (size_t len :
         {size_t(0), size_t(1), size_t(65535), size_t(65536), size_t(65537), size_t(5) << 20}) {
        SCOPED_TRACE(len);
        std::string bytes(len, '\0');
        for (size_t i = 0; i < len; ++i)
            bytes[i] = char(i * 7 + i / 251);
        dir.Write("f.bin", bytes);
        EXPECT_EQ(ReadFileBytes(dir.File("f.bin")), bytes);
    }
    EXPECT_EQ(InOutMessage([&] { ReadFileBytes(dir.File("none.bin")); }),
              OpenText(dir.File("none.bin"), ENOENT));
}

TEST_F(TextFileTest, WriterFromPiecesWritesThemInOrder) {
    // Pieces smaller than, equal to and larger than the writer's buffer, in every order.
    const std::string small = "ab", big(200000, 'x'), edge(65536, 'e');
    WriteTextFileFrom(dir.File("out.txt"), [&](TextFileWriter& out) {
        out.Write(small);
        out.Write(big);
        out.Write(small);
        out.EndLine();
        out.Write(edge);
        out.Write(std::string(65535, 'f'));
        out.Write("");
        out.EndLine();
    });
    EXPECT_EQ(dir.Read("out.txt"),
              small + big + small + "\r\n" + edge + std::string(65535, 'f') + "\r\n");

    // An error raised while the pieces are given leaves the old file and nothing beside it.
    EXPECT_THROW(WriteTextFileFrom(dir.File("out.txt"),
                                   [&](TextFileWriter& out) {
                                       out.Write(big);
                                       throw Exception("stop");
                                   }),
                 Exception);
    // 2 + 200000 + 2 + 2 + 65536 + 65535 + 2 = 331079 bytes, the earlier save's size, so the
    // failed save changed nothing.
    EXPECT_EQ(dir.Read("out.txt").size(), small.size() * 2 + big.size() + 65536 + 65535 + 4);
    EXPECT_EQ(dir.Entries(), Lines{"out.txt"});
}
} // namespace
