/*
 * Takes away write permission by file modes, and with it the capability that lets root ignore
 * them. Only the effective right is dropped; the permitted one stays, so the destructor can take
 * it up again.
 */
#include "support/ReadOnlyFolder.h"

#include <QDirIterator>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace signage {

namespace {

void setWritable(const QString& folder, bool writable) {
    constexpr QFile::Permissions write = QFile::WriteOwner | QFile::WriteUser;
    // The entry "." is included, so the folder itself changes too.
    for (QDirIterator entries(folder, QDir::AllEntries | QDir::NoDotDot,
                              QDirIterator::Subdirectories);
         entries.hasNext();) {
        QFile entry(entries.next());
        entry.setPermissions(writable ? entry.permissions() | write : entry.permissions() & ~write);
    }
}

void setOverridingPermissions(bool overriding) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct rights[_LINUX_CAPABILITY_U32S_3]{};
    // Reads the present rights first, because `capset` replaces the whole set.
    syscall(SYS_capget, &header, rights);
    constexpr auto right = CAP_TO_MASK(CAP_DAC_OVERRIDE);
    rights[0].effective &= ~right;
    // A process that was never permitted the right gains nothing here.
    if (overriding)
        rights[0].effective |= rights[0].permitted & right;
    syscall(SYS_capset, &header, rights);
}

} // namespace

ReadOnlyFolder::ReadOnlyFolder(QString path) : folder(std::move(path)) {
    setWritable(folder, false);
    setOverridingPermissions(false);
}

ReadOnlyFolder::~ReadOnlyFolder() {
    setOverridingPermissions(true);
    setWritable(folder, true);
}

} // namespace signage
