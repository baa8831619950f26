#pragma once

#include <QFile>

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace signage {

/// Lays an empty file system of a few megabytes over a folder, for as long as it lives. Only the
/// calling thread and the threads that it starts see it.
class SmallDisk {
public:
    SmallDisk(const QString& folder, int megabytes) : path(QFile::encodeName(folder)) {
        const QByteArray options = "size=" + QByteArray::number(megabytes) + 'm';
        const auto done = [this](int result, const char* step) {
            const int error = errno;
            if (result != 0)
                failure = std::string(step) + ": " + std::strerror(error);
            return result == 0;
        };
        if (done(unshare(CLONE_NEWNS), "no mount namespace of its own") &&
            done(mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr),
                 "the mounts cannot be made private"))
            done(mount("tmpfs", path.constData(), "tmpfs", 0, options.constData()),
                 "the small disk cannot be mounted");
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk() {
        if (mounted())
            umount2(path.constData(), MNT_DETACH);
    }

    bool mounted() const { return failure.empty(); }

    /// Why it is not mounted, which is for want of root as a rule; empty once it is.
    std::string failure;

private:
    QByteArray path;
};

} // namespace signage
