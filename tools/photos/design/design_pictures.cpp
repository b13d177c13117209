#include "design_pictures.h"
