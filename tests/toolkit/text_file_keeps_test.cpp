// What a save keeps of the file it replaces besides its bytes: hard links, owner, group, mode,
// access lists and other extended attributes; and a save written into the old file itself (where
// a rename would lose any of them) that fails part-way.
#include "support/child_process.h"
#include "support/file_state.h"
#include "support/temp_dir.h"
#include "toolkit/exceptions.h"
#include "toolkit/text_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

using namespace std::string_literals;
using Lines = std::vector<std::string>;

namespace {
// Entries of the folder that were not among `before`, sorted.
Lines NewEntries(const TempDir& dir, const Lines& before) {
    Lines out;
    for (const auto& e : dir.Entries())
        if (std::find(before.begin(), before.end(), e) == before.end())
            out.push_back(e);
    return out;
}

void Link(const TempDir& dir, const std::string& from, const std::string& to) {
    if (::link(dir.File(from).c_str(), dir.File(to).c_str()) != 0)
        throw std::runtime_error("cannot link " + to);
}

void Own(const std::string& path, uid_t owner, gid_t group, mode_t mode) {
    if (::chown(path.c_str(), owner, group) != 0 || ::chmod(path.c_str(), mode) != 0)
        throw std::runtime_error("cannot give " + path);
}

// main.dat starts as the unprivileged user's, mode 0644, in a folder of that user; each case adds
// what a rename over it would lose (or give it), and tells whether the file system can hold that.
struct KeptCase {
    const char* name; // of the test case
    const char* what;
    std::function<bool(const TempDir&)> give;
};

const std::vector<KeptCase>& KeptCases() {
    static const uint32_t someone = 1234;
    static const std::vector<KeptCase> cases = {
        {"SecondHardLink", "a second hard link",
         [](const TempDir& d) { return Link(d, "main.dat", "other.dat"), true; }},
        {"GroupTheUserIsNotIn", "a group the user cannot give (not one of its groups)",
         [](const TempDir& d) {
             return Own(d.File("main.dat"), kUnprivilegedUser, 0, 0664), true;
         }},
        {"AnotherOwner", "another owner, the user writing through the group",
         [](const TempDir& d) {
             return Own(d.File("main.dat"), 0, kUnprivilegedGroup, 0664), true;
         }},
        {"SetIdBits", "set-id bits, which a write by their owner clears",
         [](const TempDir& d) { return ::chmod(d.File("main.dat").c_str(), 06775) == 0; }},
        {"AccessList", "an access list",
         [](const TempDir& d) {
             return SetAttribute(d.File("main.dat"), "system.posix_acl_access",
                                 AccessList(6, someone, 6, 4, 0));
         }},
        {"FolderDefaultAccessList", "no access list, in a folder that gives new files one",
         [](const TempDir& d) {
             return SetAttribute(d.Path(), "system.posix_acl_default",
                                 AccessList(7, someone, 7, 5, 5));
         }},
        {"UserAttributes", "extended attributes of the user",
         [](const TempDir& d) {
             return SetAttribute(d.File("main.dat"), "user.orvalen.place", "box 3") &&
                    SetAttribute(d.File("main.dat"), "user.orvalen.bytes", "\x00\xFF\r\n"s);
         }},
    };
    return cases;
}

class KeptByASave : public testing::TestWithParam<KeptCase> {};

// Each kind is a case of its own, so that a file system that cannot hold one skips only that one.
TEST_P(KeptByASave, ASaveByAnUnprivilegedUserKeepsIt) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give the files to the users and groups of these cases";
    const KeptCase& c = GetParam();
    TempDir dir;
    GiveToUnprivileged(dir.Path(), 0755);
    dir.Write("main.dat", "old\r\n");
    GiveToUnprivileged(dir.File("main.dat"), 0644);
    if (!c.give(dir))
        GTEST_SKIP() << "the file system of /tmp cannot hold " << c.what;
    const FileState before = StateOf(dir.File("main.dat"));
    const Lines entries = dir.Entries();
    const std::string name = dir.File("main.dat");
    const ChildReport r = RunChild(
        [&] {
            WriteTextFile(name, {"new", "stock"});
            return std::string("saved");
        },
        {.unprivileged = true});
    EXPECT_EQ(r.text, "saved");
    EXPECT_EQ(dir.Read("main.dat"), "new\r\nstock\r\n");
    EXPECT_EQ(StateOf(dir.File("main.dat")), before);
    EXPECT_EQ(dir.Entries(), entries) << "nothing left beside the file";
    if (before.links > 1) {
        EXPECT_EQ(dir.Read("other.dat"), "new\r\nstock\r\n") << "the other name has it too";
    }
}

INSTANTIATE_TEST_SUITE_P(EachKind, KeptByASave, testing::ValuesIn(KeptCases()),
                         [](const testing::TestParamInfo<KeptCase>& i) { return i.param.name; });

TEST(TextFileKeepsTest, FilesSavedTogetherEachKeepWhatItCarries) {
    // a.txt has a second link, so it is written in place; b.txt is replaced by rename.
    TempDir dir;
    dir.Write("a.txt", "old a\r\n");
    dir.Write("b.txt", "old b\r\n");
    Link(dir, "a.txt", "a.link");
    ::chmod(dir.File("b.txt").c_str(), 0600);
    const FileState a = StateOf(dir.File("a.txt")), b = StateOf(dir.File("b.txt"));
    WriteTextFiles({{dir.File("a.txt"), {"new a"}}, {dir.File("b.txt"), {"new b"}}});
    EXPECT_EQ(dir.Read("a.link"), "new a\r\n");
    EXPECT_EQ(dir.Read("b.txt"), "new b\r\n");
    EXPECT_EQ(StateOf(dir.File("a.txt")), a);
    EXPECT_EQ(StateOf(dir.File("b.txt")), b);
    EXPECT_EQ(dir.Entries(), (Lines{"a.link", "a.txt", "b.txt"}));

    // A save that fails before the old files are touched writes none of them, in place or not.
    try {
        WriteTextFiles({{dir.File("a.txt"), {"newer a"}}, {dir.File("no/b.txt"), {"b"}}});
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Message,
                  "Cannot create file \"" + dir.File("no/b.txt") + "\". " + std::strerror(ENOENT));
    }
    EXPECT_EQ(dir.Read("a.link"), "new a\r\n");
    EXPECT_EQ(dir.Entries(), (Lines{"a.link", "a.txt", "b.txt"}));
}

TEST(TextFileKeepsTest, AWriteInPlaceThatFailsLeavesACompleteCopyNamedInTheMessage) {
    // Every file has a second link, so each is written in place from its copy. Once the old text
    // of `failing` has been overwritten in part, the saving process's file-size limit drops to
    // nothing, as a disk that cannot reserve room would stop it when full.
    struct Case {
        const char* what;
        Lines files; // saved together, in this order
        size_t failing;
    };
    const std::vector<Case> cases = {
        {"one file", {"main.dat"}, 0},
        {"the first of two", {"components.lst", "strings.dat"}, 0},
        {"the second of two", {"components.lst", "strings.dat"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::vector<TextFileContent> contents;
        for (size_t i = 0; i < c.files.size(); ++i) {
            dir.Write(c.files[i], "old " + c.files[i] + "\r\n");
            Link(dir, c.files[i], c.files[i] + ".link");
            // Megabytes, written in pieces: the limit comes while the old file is being filled.
            contents.push_back(
                {dir.File(c.files[i]), Lines(200, std::string(80000, char('a' + i)))});
        }
        const Lines before = dir.Entries();
        const std::string watched = dir.File(c.files[c.failing]);
        const off_t oldSize = off_t(("old " + c.files[c.failing] + "\r\n").size());
        // The message comes back through a pipe: the limit would stop a file.
        int message[2];
        ASSERT_EQ(::pipe(message), 0);
        const SteppedChild child = StepChild(
            [&] {
                try {
                    WriteTextFiles(contents);
                } catch (const EInOutError& e) {
                    if (::write(message[1], e.Message.data(), e.Message.size()) < 0)
                        std::abort();
                    throw;
                }
            },
            [&](pid_t pid) {
                struct stat st;
                if (::stat(watched.c_str(), &st) != 0 || st.st_size == oldSize)
                    return false;
                rlimit lim{};
                ::prlimit(pid, RLIMIT_FSIZE, nullptr, &lim);
                lim.rlim_cur = 0;
                return ::prlimit(pid, RLIMIT_FSIZE, &lim, nullptr) == 0;
            },
            1LL << 40); // a limit of its own, so that the child ignores SIGXFSZ
        ::close(message[1]);
        std::string said(4096, '\0');
        const ssize_t n = ::read(message[0], said.data(), said.size());
        said.resize(size_t(std::max<ssize_t>(n, 0)));
        ::close(message[0]);
        ASSERT_TRUE(child.acted) << "the old file was never touched (child exit " << child.end.code
                                 << ")";
        ASSERT_TRUE(child.end.exited) << "signal " << child.end.signal;
        EXPECT_EQ(child.end.code, ChildInOutError);

        // A copy named as a write in place stays beside each file from the failing one on, and
        // the message says what each file holds.
        Lines expectedCopies;
        for (size_t i = c.failing; i < c.files.size(); ++i)
            expectedCopies.push_back(c.files[i] + ".in-place");
        std::sort(expectedCopies.begin(), expectedCopies.end());
        EXPECT_EQ(NewEntries(dir, before), expectedCopies);
        auto kept = [&](size_t i) {
            return " The new text of \"" + dir.File(c.files[i]) + "\" is complete in \"" +
                   dir.File(c.files[i] + ".in-place") + "\".";
        };
        std::string expected = "Cannot write file \"" + watched + "\". " + std::strerror(EFBIG) +
                               "." + kept(c.failing);
        for (size_t i = 0; i < c.files.size(); ++i) {
            if (i < c.failing)
                expected += " \"" + dir.File(c.files[i]) + "\" holds its new text.";
            else if (i > c.failing)
                expected += " \"" + dir.File(c.files[i]) + "\" holds its old text." + kept(i);
        }
        EXPECT_EQ(said, expected);

        // The files before the failing one hold their new text, those after it their old; the
        // failing one the start of its new text, under both its names. The next reading of each
        // file with a copy left refuses it and names the copy.
        for (size_t i = 0; i < c.files.size(); ++i) {
            SCOPED_TRACE(c.files[i]);
            const std::string text = dir.Read(c.files[i]);
            EXPECT_EQ(dir.Read(c.files[i] + ".link"), text);
            if (i < c.failing) {
                EXPECT_TRUE(text == JoinTextLines(contents[i].lines));
                EXPECT_NO_THROW(ReadTextFile(dir.File(c.files[i])));
                continue;
            }
            if (i > c.failing) {
                EXPECT_EQ(text, "old " + c.files[i] + "\r\n");
            } else {
                EXPECT_TRUE(JoinTextLines(contents[i].lines).rfind(text, 0) == 0)
                    << "holds " << text.size() << " bytes of something else";
            }
            EXPECT_TRUE(dir.Read(c.files[i] + ".in-place") == JoinTextLines(contents[i].lines))
                << "the copy is whole";
            try {
                ReadTextFile(dir.File(c.files[i]));
                ADD_FAILURE() << "read without a word";
            } catch (const EUnfinishedSave& e) {
                EXPECT_NE(e.Message.find("\"" + dir.File(c.files[i] + ".in-place") + "\""),
                          std::string::npos)
                    << e.Message;
            }
        }
    }
}
} // namespace
