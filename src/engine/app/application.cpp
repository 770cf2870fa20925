/*
 * Builds the one Application on the first call and shares it afterwards.
 */
#include "engine/app/application.h"

namespace eng {

Application& App() {
    static Application app;
    return app;
}

}  // namespace eng
