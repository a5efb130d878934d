// The resource libraries carry only generated data; this unit gives each one a source file.
#include "tools/pictures/ResourceNames.h"
