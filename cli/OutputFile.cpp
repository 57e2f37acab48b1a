#include "cli/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

namespace Orvanta::Cli {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinkHops = 40;

#ifdef _WIN32
int OpenExclusive(const fs::path& path)
{
    return _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
int OpenForWriting(const fs::path& path)
{
    return _wopen(path.c_str(), _O_WRONLY | _O_BINARY);
}
long WriteSome(int fd, const char* data, std::size_t size)
{
    return _write(fd, data, static_cast<unsigned>(size < 0x40000000u ? size : 0x40000000u));
}
int Flush(int fd)
{
    return _commit(fd);
}
int CloseDescriptor(int fd)
{
    return _close(fd);
}
bool IsWritable(const fs::path& path)
{
    return _waccess(path.c_str(), 2) == 0;
}
#else
int OpenExclusive(const fs::path& path)
{
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
}
int OpenForWriting(const fs::path& path)
{
    return ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
}
long WriteSome(int fd, const char* data, std::size_t size)
{
    return static_cast<long>(::write(fd, data, size));
}
int Flush(int fd)
{
    return ::fsync(fd);
}
int CloseDescriptor(int fd)
{
    return ::close(fd);
}
bool IsWritable(const fs::path& path)
{
    return ::access(path.c_str(), W_OK) == 0;
}
#endif

std::string Reason(int error)
{
    return std::generic_category().message(error);
}

bool WriteAll(int fd, const std::string& text, int& error)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const long written = WriteSome(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            error = written < 0 ? errno : ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// The file a chain of symbolic links ends at (the target itself when it is
// none); empty when the chain doesn't end.
fs::path FollowLinks(fs::path path, std::error_code& ec)
{
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        if (!fs::is_symlink(fs::symlink_status(path, ec))) {
            ec.clear();  // a name that doesn't exist yet is fine
            return path;
        }
        const fs::path link = fs::read_symlink(path, ec);
        if (ec) {
            return {};
        }
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    ec = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return {};
}

}  // namespace

OutputFile::~OutputFile()
{
    Discard();
}

std::string OutputFile::Failure(const std::string& reason) const
{
    return "Couldn't write \"" + shown + "\": " + reason + ".";
}

bool OutputFile::Prepare(const fs::path& target, const std::string& shownName, std::string& error)
{
    Discard();
    shown = shownName;
    std::error_code ec;
    destination = FollowLinks(target, ec);
    if (ec) {
        error = Failure(ec.message());
        return false;
    }
    const fs::file_status status = fs::status(destination, ec);
    if (fs::exists(status)) {
        if (fs::is_directory(status)) {
            error = Failure("it is a folder");
            return false;
        }
        // A file marked read-only is refused even where the system would let
        // this user write it (an administrator).
        constexpr fs::perms anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        if (!IsWritable(destination) || (status.permissions() & anyWrite) == fs::perms::none) {
            error = Failure("the file is read-only");
            return false;
        }
        if (!fs::is_regular_file(status)) {
            stream = true;
            return true;
        }
        keepPermissions = true;
        permissions = status.permissions();
    }

    const fs::path folder = destination.has_parent_path() ? destination.parent_path() : fs::path(".");
    std::random_device entropy;
    std::mt19937_64 random((static_cast<std::uint64_t>(entropy()) << 32) ^ entropy());
    int lastError = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path leaf(".");
        leaf += destination.filename().native();
        leaf += "." + std::to_string(random() % 1000000000u) + ".tmp";
        const fs::path candidate = folder / leaf;
        descriptor = OpenExclusive(candidate);
        if (descriptor >= 0) {
            temporary = candidate;
            return true;
        }
        lastError = errno;
        if (lastError != EEXIST) {
            break;
        }
    }
    error = Failure(Reason(lastError));
    return false;
}

bool OutputFile::Commit(const std::string& text, std::string& error)
{
    int writeError = 0;
    if (stream) {
        const int fd = OpenForWriting(destination);
        if (fd < 0) {
            error = Failure(Reason(errno));
            return false;
        }
        const bool written = WriteAll(fd, text, writeError);
        const bool closed = CloseDescriptor(fd) == 0;
        if (!written || !closed) {
            error = Failure(Reason(written ? errno : writeError));
            return false;
        }
        return true;
    }
    if (descriptor < 0) {
        error = Failure("nothing was prepared");
        return false;
    }
    if (!WriteAll(descriptor, text, writeError) || Flush(descriptor) != 0) {
        if (writeError == 0) {
            writeError = errno;
        }
        Discard();
        error = Failure(Reason(writeError));
        return false;
    }
    const int fd = descriptor;
    descriptor = -1;
    if (CloseDescriptor(fd) != 0) {
        writeError = errno;
        Discard();
        error = Failure(Reason(writeError));
        return false;
    }
    std::error_code ec;
    if (keepPermissions) {
        fs::permissions(temporary, permissions, ec);
    }
    fs::rename(temporary, destination, ec);
    if (ec) {
        Discard();
        error = Failure(ec.message());
        return false;
    }
    temporary.clear();
    return true;
}

void OutputFile::Discard()
{
    if (descriptor >= 0) {
        CloseDescriptor(descriptor);
        descriptor = -1;
    }
    if (!temporary.empty()) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        temporary.clear();
    }
}

}  // namespace Orvanta::Cli
