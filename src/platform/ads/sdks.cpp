/*
 * Holds the process's single set of advert kits, which starts out with none and is handed out by
 * reference for others to fill.
 */
#include "platform/ads/sdks.h"

namespace platform::ads {

AdSdks& Sdks() {
    static AdSdks sdks;
    return sdks;
}

}  // namespace platform::ads
