/*
 * The fallback that Assign reaches when the source overrides no AssignTo.
 */
#include "platform/core/Persistent.h"

#include "platform/core/Exceptions.h"

void TPersistent::AssignTo(TPersistent& target) const {
    RaiseAssignError(ClassName(), target.ClassName());
}
