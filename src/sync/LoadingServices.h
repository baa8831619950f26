#pragma once

#include <memory>

namespace signage {

class Database;
class MasterLoaderService;
class Properties;
struct Platform;

/// The content loader. Building it raises the idle time-out of all later requests to 30 minutes.
class LoadingServices {
public:
    LoadingServices(const Platform& platform, Properties& properties, Database& database);
    ~LoadingServices();

    /// Starts a load of the whole content and returns at once. Does nothing while the request of
    /// an earlier load is pending. A load that gets all its files raises `verifyImmediately`.
    void LoadAllData();

private:
    std::unique_ptr<MasterLoaderService> masterLoaderService;
};

} // namespace signage
