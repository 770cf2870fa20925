#pragma once
// Everything of the tween library in one include.
#include "engine/tween/curve.h"
#include "engine/tween/ease.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/property.h"
#include "engine/tween/sequence.h"
#include "engine/tween/text.h"
#include "engine/tween/tween.h"
