#pragma once

#include <QFile>

#include <sched.h>
#include <sys/mount.h>

namespace signage {

/// Lays an empty file system of a few megabytes over a folder, for as long as it lives. Only the
/// calling thread and the threads that it starts see it.
class SmallDisk {
public:
    SmallDisk(const QString& folder, int megabytes) : path(QFile::encodeName(folder)) {
        const QByteArray options = "size=" + QByteArray::number(megabytes) + 'm';
        mounted = unshare(CLONE_NEWNS) == 0 &&
                  mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                  mount("tmpfs", path.constData(), "tmpfs", 0, options.constData()) == 0;
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk() {
        if (mounted)
            umount2(path.constData(), MNT_DETACH);
    }

    /// False for a user who may not mount.
    bool mounted = false;

private:
    QByteArray path;
};

} // namespace signage
