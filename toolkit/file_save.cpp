// A save, one step at a time: look at the file, write the new text whole into a copy, then either
// rename the copy over the file or, where a rename would lose what the file carries (or its
// folder takes no new file), write the file in place from the copy. A write in place first gives
// the copy a name that says so, secures the room, and removes the copy only once the file holds
// the new text, so a save that stops half-way is seen by the next start.
#include "toolkit/file_save.h"
#include "toolkit/exceptions.h"
#include "toolkit/file_attributes.h"
#include "toolkit/file_io.h"
#include "toolkit/file_names.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <pwd.h>
#include <random>
#include <unistd.h>

namespace {
// The copy of a file being written in place, beside it.
constexpr const char* kInPlaceMark = ".in-place";
constexpr const char* kNewTextKept = "The new text of \"%s\" is complete in ";

// Folders of this user's for the copy of a file written in place whose own folder takes no new
// file (another user's folder, whose files this user may write); the next start looks there too.
std::vector<std::string> UserCopyFolders() {
    std::vector<std::string> folders;
    std::string home;
    if (const char* env = std::getenv("HOME"); env && *env)
        home = env;
    else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
        home = pw->pw_dir;
    if (!home.empty() && home != "/")
        folders.push_back(home + "/.local/state/orvalen");
    folders.push_back("/var/tmp/orvalen-" + std::to_string(::geteuid()));
    return folders;
}

// The copy's name there: the file's name, and its device and inode, which a write in place keeps.
std::string UserCopyName(const std::string& folder, const std::string& target,
                         const struct stat& st) {
    return folder + "/" + LastPartOf(target) + "." + std::to_string(st.st_dev) + "-" +
           std::to_string(st.st_ino) + kInPlaceMark;
}

// A folder of this user's alone (in a shared place such as /var/tmp, someone else may have made
// one of that name first).
bool IsOwnPrivateFolder(const std::string& folder) {
    struct stat st;
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

bool MakeOwnPrivateFolder(const std::string& folder) {
    for (size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1))
        ::mkdir(folder.substr(0, slash).c_str(), 0700);
    ::mkdir(folder.c_str(), 0700);
    return IsOwnPrivateFolder(folder);
}

// A new file "folder/base.new-XXXXXX", created as open(..., mode) creates one (the user's umask
// and the folder's default access list apply). On failure `made` stays empty and err says why.
FileHandle CreateNew(const std::string& folder, const std::string& base, mode_t mode,
                     std::string& made, int& err) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    for (int tries = 0; tries < 100; ++tries) {
        std::string name = folder + "/" + base + ".new-";
        for (int i = 0; i < 6; ++i)
            name += letters[random() % (sizeof letters - 1)];
        const int fd =
            ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            made = std::move(name);
            return FileHandle(fd);
        }
        if (errno != EEXIST) {
            err = errno;
            return {};
        }
    }
    err = EEXIST;
    return {};
}

// Passes the pieces to the file through a buffer; a piece of a buffer's size or more goes to the
// file straight from where it is.
class FileWriter final : public TextFileWriter {
public:
    FileWriter(int fd, const std::string& name)
        : fd_(fd), name_(name), buffer_(std::make_unique<char[]>(kBufferSize)) {}
    void Write(std::string_view bytes) override {
        if (bytes.size() > kBufferSize - used_)
            Flush();
        if (bytes.size() >= kBufferSize) {
            Put(bytes.data(), bytes.size());
            return;
        }
        std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
        used_ += bytes.size();
    }
    void Flush() {
        Put(buffer_.get(), used_);
        used_ = 0;
    }
    off_t Written() const { return written_ + off_t(used_); }

private:
    static constexpr size_t kBufferSize = size_t(1) << 16;
    void Put(const char* data, size_t left) {
        while (left > 0) {
            const ssize_t n = ::write(fd_, data, left);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                Fail(kCannotWrite, name_, n < 0 ? errno : ENOSPC);
            data += n;
            left -= size_t(n);
            written_ += n;
        }
    }
    int fd_;
    const std::string& name_;
    std::unique_ptr<char[]> buffer_;
    size_t used_ = 0;
    off_t written_ = 0;
};

// One file of a save. Each step either does its whole job or raises, and whatever the save made
// that nobody needs (a copy not used) goes when the object does.
class FileSave {
public:
    // Looks at the file before anything is written: a link is followed to where it leads, and an
    // existing file must be a regular file this process may write.
    explicit FileSave(const std::string& name);
    ~FileSave();
    FileSave(const FileSave&) = delete;
    FileSave& operator=(const FileSave&) = delete;

    // The new text, whole, in a copy beside the file (or in a folder of this user's when the
    // file's folder takes no new file), synced, with what the old file carries as far as it
    // comes over.
    void WriteCopy(const TextFileFill& fill);
    bool Exists() const { return exists_; }
    // True when the copy can take the file's place by rename and lose nothing.
    bool CanRename() const { return !inPlace_; }
    // The copy takes the file's place.
    void Rename();
    // The copy is renamed to the name that says a write in place is under way; from here on it
    // stays unless Finish or the end of a save that did not touch the file removes it.
    void MarkInPlace();
    // Reserves the room the new text needs in the file, so that a full disk fails here, with the
    // old text whole. A file system that cannot reserve room goes on without.
    void SecureRoom();
    // The new text into the file itself, from the copy, synced.
    void WriteInPlace();
    // The file holds its new text: the copy goes.
    void Finish();
    // The copy stays for the user (a write in place that failed).
    void Keep() { keep_ = true; }
    // Takes a created file away again (it did not exist before the save).
    void Undo();

    const std::string& Name() const { return name_; }
    const std::string& Copy() const { return copy_; }

private:
    std::string name_;   // program name, for messages
    std::string target_; // native, every link followed
    bool exists_ = false;
    struct stat st_ {};
    FileHandle file_; // the existing file, open for writing
    FileHandle copyFile_;
    std::string copy_; // the copy's current name, "" once it is gone or in the file's place
    off_t size_ = 0;
    bool inPlace_ = false;
    bool keep_ = false;
};

FileSave::FileSave(const std::string& name) : name_(name) {
    target_ = FollowLinks(NativePath(name), kCannotCreate, name);
    if (::stat(target_.c_str(), &st_) != 0) {
        if (errno != ENOENT)
            Fail(kCannotCreate, name, errno);
        return; // created by the save, or refused there when its folder is missing
    }
    exists_ = true;
    if (!S_ISREG(st_.st_mode))
        Fail(kCannotCreate, name, NotRegularError(st_.st_mode));
    // Opening it for writing, without truncating it, asks exactly what the system would answer
    // to a program writing the file in place (mode bits, access lists, read-only mounts,
    // immutable files), and gives its reason. O_NONBLOCK: a named pipe put there meanwhile.
    file_ = FileHandle(::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file_.Get() < 0)
        Fail(kCannotCreate, name, errno);
    // What it carries is read from the file opened, whatever took its name meanwhile.
    if (::fstat(file_.Get(), &st_) != 0)
        Fail(kCannotCreate, name, errno);
    if (!S_ISREG(st_.st_mode))
        Fail(kCannotCreate, name, NotRegularError(st_.st_mode));
    ClearNonBlocking(file_.Get());
}

FileSave::~FileSave() {
    if (!copy_.empty() && !keep_)
        ::unlink(copy_.c_str());
}

void FileSave::WriteCopy(const TextFileFill& fill) {
    const std::string folder = FolderOf(target_), base = LastPartOf(target_);
    // A copy of an existing file is this user's alone until it carries the old file's mode.
    int err = 0;
    copyFile_ = CreateNew(folder, base, exists_ ? 0600 : 0666, copy_, err);
    if (copyFile_.Get() < 0) {
        if (!exists_ || (err != EACCES && err != EPERM))
            Fail(kCannotCreate, name_, err);
        // The folder takes no new file, but the file may be written: it is written in place.
        inPlace_ = true;
        for (const auto& mine : UserCopyFolders()) {
            int ignored = 0;
            if (MakeOwnPrivateFolder(mine) &&
                (copyFile_ = CreateNew(mine, base, 0600, copy_, ignored)).Get() >= 0)
                break;
        }
        if (copyFile_.Get() < 0)
            throw EInOutError(FormatMessage(kCannotCreate, DisplayName(name_)) + " Its folder \"" +
                              ShownNative(folder) + "\" takes no new file (" + OsError(err) +
                              "), and no folder of this user's could hold its " +
                              "new text while it is written in place.");
    }
    FileWriter out(copyFile_.Get(), name_);
    fill(out);
    out.Flush();
    size_ = out.Written();
    // Only after the text: a write may clear set-id bits and file capabilities.
    if (exists_ && !inPlace_)
        inPlace_ = st_.st_nlink > 1 || !CarryFileAttributes(file_.Get(), st_, copyFile_.Get());
    if (::fsync(copyFile_.Get()) != 0)
        Fail(kCannotWrite, name_, errno);
}

void FileSave::Rename() {
    if (::rename(copy_.c_str(), target_.c_str()) != 0)
        Fail(kCannotCreate, name_, errno);
    copy_.clear();
    SyncFolder(FolderOf(target_));
}

void FileSave::Undo() {
    ::unlink(target_.c_str());
    SyncFolder(FolderOf(target_));
}

void FileSave::MarkInPlace() {
    const std::string folder = FolderOf(copy_);
    const std::string mark =
        folder == FolderOf(target_) ? target_ + kInPlaceMark : UserCopyName(folder, target_, st_);
    if (::rename(copy_.c_str(), mark.c_str()) != 0)
        Fail(kCannotCreate, name_, errno);
    copy_ = mark;
    // The name must last before the old text is touched.
    SyncFolder(folder);
}

void FileSave::SecureRoom() {
    if (size_ == 0 || ::fallocate(file_.Get(), FALLOC_FL_KEEP_SIZE, 0, size_) == 0)
        return;
    if (errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL)
        Fail(kCannotWrite, name_, errno);
}

void FileSave::WriteInPlace() {
    // Over the old text from its start, then cut to the new length: where the new text is no
    // longer, no block is given up before it is written.
    std::string piece(size_t(1) << 20, '\0');
    for (off_t at = 0; at < size_;) {
        const ssize_t n = ::pread(copyFile_.Get(), piece.data(), piece.size(), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            Fail(kCannotWrite, name_, n < 0 ? errno : EIO);
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::pwrite(file_.Get(), piece.data() + done, size_t(n - done), at);
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                Fail(kCannotWrite, name_, w < 0 ? errno : ENOSPC);
            done += w;
            at += w;
        }
    }
    if (::ftruncate(file_.Get(), size_) != 0 || ::fsync(file_.Get()) != 0)
        Fail(kCannotWrite, name_, errno);
}

void FileSave::Finish() {
    ::unlink(copy_.c_str());
    SyncFolder(FolderOf(copy_));
    copy_.clear();
}

// The message of a write in place that failed: what each file of the save now holds.
void TellWhatEachHolds(EInOutError& e, const std::vector<FileSave*>& created,
                       const std::vector<FileSave*>& inPlace, size_t failed) {
    e.Message += ".";
    auto kept = [](const FileSave& s) {
        return FormatMessage(kNewTextKept, DisplayName(s.Name())) + "\"" + ShownNative(s.Copy()) +
               "\".";
    };
    e.Message += " " + kept(*inPlace[failed]);
    for (const FileSave* s : created)
        e.Message += " \"" + DisplayName(s->Name()) + "\" holds its new text.";
    for (size_t i = 0; i < inPlace.size(); ++i) {
        if (i < failed)
            e.Message += " \"" + DisplayName(inPlace[i]->Name()) + "\" holds its new text.";
        else if (i > failed)
            e.Message += " \"" + DisplayName(inPlace[i]->Name()) + "\" holds its old text. " +
                         kept(*inPlace[i]);
    }
}
} // namespace

void SaveFiles(const std::vector<SaveJob>& jobs) {
    std::vector<std::unique_ptr<FileSave>> saves;
    // Every file is looked at before any is written, so that a refusal writes nothing.
    for (const auto& j : jobs)
        saves.push_back(std::make_unique<FileSave>(j.name));
    for (size_t i = 0; i < jobs.size(); ++i)
        saves[i]->WriteCopy(jobs[i].fill);
    if (saves.size() == 1 && saves[0]->CanRename()) {
        saves[0]->Rename();
        return;
    }
    // Several files are written in place together, each from its marked copy, the copies removed
    // only once all hold their new text: a save stopped at any moment leaves either the new files
    // or copies that the next start names. New files come first, as they can still be taken back.
    std::vector<FileSave*> created, inPlace;
    for (const auto& s : saves)
        (s->Exists() ? inPlace : created).push_back(s.get());
    for (FileSave* s : inPlace)
        s->MarkInPlace();
    for (FileSave* s : inPlace)
        s->SecureRoom();
    for (size_t i = 0; i < created.size(); ++i) {
        try {
            created[i]->Rename();
        } catch (...) {
            for (size_t j = 0; j < i; ++j)
                created[j]->Undo();
            throw;
        }
    }
    // From the first write on, whatever stops the save leaves every copy.
    for (FileSave* s : inPlace)
        s->Keep();
    for (size_t i = 0; i < inPlace.size(); ++i) {
        try {
            inPlace[i]->WriteInPlace();
        } catch (EInOutError& e) {
            TellWhatEachHolds(e, created, inPlace, i);
            for (size_t j = 0; j < i; ++j)
                inPlace[j]->Finish();
            throw;
        }
    }
    for (FileSave* s : inPlace)
        s->Finish();
}

std::string UnfinishedSaveCopy(const std::string& target, const struct stat& st) {
    std::vector<std::string> places = {target + kInPlaceMark};
    for (const auto& mine : UserCopyFolders())
        places.push_back(UserCopyName(mine, target, st));
    for (const auto& p : places) {
        struct stat copy;
        if (::lstat(p.c_str(), &copy) == 0 && S_ISREG(copy.st_mode))
            return p;
    }
    return {};
}
