#include "sync/LoadingServices.h"

#include "content/Database.h"
#include "sync/MasterLoaderService.h"

namespace signage {

LoadingServices::LoadingServices(const Platform& platform, Properties& properties,
                                 Database& database)
    : masterLoaderService(std::make_unique<MasterLoaderService>(
          platform, properties, database.connection, database.logDatabase)) {}

LoadingServices::~LoadingServices() = default;

void LoadingServices::LoadAllData() {
    masterLoaderService->loadAllData();
}

} // namespace signage
