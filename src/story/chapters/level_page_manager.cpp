// The chapter page managers are templates over their chapter: see the header.
#include "story/chapters/level_page_manager.h"
