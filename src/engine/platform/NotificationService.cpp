/*
 * Holds the one notification service of the process, made as a recording one on first use; Install
 * destroys the service it replaces, so a reference from Current must not be kept across it.
 */
#include "engine/platform/NotificationService.h"

#include "engine/platform/RecordingNotificationService.h"

namespace spanfall {

namespace {
std::unique_ptr<NotificationService>& Installed() {
    static std::unique_ptr<NotificationService> service = std::make_unique<RecordingNotificationService>();
    return service;
}
} // namespace

NotificationService& NotificationService::Current() {
    return *Installed();
}

void NotificationService::Install(std::unique_ptr<NotificationService> service) {
    Installed() = service ? std::move(service) : std::make_unique<RecordingNotificationService>();
}

} // namespace spanfall
