#include "Zelto/Zelto.h"
