#pragma once
// The desktop's advert kits: they open no socket and never have an advert. A load fails, later;
// the video kit starts and finds nothing playable; the cross-promotion kit caches nothing.
#include "platform/ads/sdks.h"

namespace platform::desktop {

ads::AdSdks DesktopAdSdks();

}  // namespace platform::desktop
