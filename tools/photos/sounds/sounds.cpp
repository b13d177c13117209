#include "sounds.h"
