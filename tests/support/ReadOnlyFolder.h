#pragma once

#include <QString>

namespace signage {

/// Takes the write permission off a folder and all that it holds, for as long as it lives. The
/// calling thread gives up root's right to ignore that.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(QString folder);
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    ~ReadOnlyFolder();

private:
    QString folder;
};

} // namespace signage
