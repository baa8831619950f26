#pragma once

#include "platform/FormRequest.h"
#include "sync/LoaderSaveService.h"
#include "sync/MediaCompiler.h"

namespace signage {

/// Runs a content load: one request for everything, the save, then the downloads. A request that
/// fails, a reply that is no content list and a save that fails all leave tables and files alone.
class MasterLoaderService {
public:
    MasterLoaderService(const Platform& platform, Properties& properties, SqlConnection& connection,
                        LogDatabase& log);

    void loadAllData();

private:
    void onReply(const XmlElement& reply);
    void onDownloadsEnded(MediaCompilerEvent outcome);

    const Platform platform;
    Properties& properties;
    LogDatabase& log;
    FormRequest request;
    LoaderSaveService saveService;
    MediaCompiler compiler;
};

} // namespace signage
