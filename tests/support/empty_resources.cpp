// An empty resource table: every resource is missing, as in a program built
// without its resources, so each loader leaves the empty image behind.
#include "platform/common/resource_table.h"

extern const ResourceTable ProgramResources = {};
