#include "level_pictures.h"
