// The C++ source of a resource table: the bytes of every resource and the
// ProgramResources record that the platform's resource calls search.
#pragma once

#include <string>

#include "tools/rc/build.h"

// `origin` names the script in the generated file's opening comment.
std::string TableSource(const BuiltResources& resources, const std::string& origin);
