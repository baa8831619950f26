#pragma once

#include "core/Media.h"

namespace signage {

class Database;
class StorageFolder;

enum class MediaVerificationEvent { VERIFICATION_SUCCESSFUL, VERIFICATION_FAILED };

namespace LocalMediaCompiler {
/// The files of the stored media and of the doodles' images and videos; not the endorsements'.
std::vector<Media> CompileLocalMedia(Database& database);
} // namespace LocalMediaCompiler

namespace LocalMediaVerification {
/// Succeeds when each of those files exists and is not empty.
MediaVerificationEvent VerifyLocalMedia(Database& database, const StorageFolder& storage);
} // namespace LocalMediaVerification

} // namespace signage
