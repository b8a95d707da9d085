// The C++ source of a resource table: the bytes of every resource and the
// ProgramResources record that the platform's resource calls search.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "tools/rc/build.h"

// The resources named (by number) in `apart` are kept out of the table's
// bytes: their entries point into a zero-filled space, which the program's
// host fills with ApartBytes before the program reads them.
using ApartNames = std::set<std::uint16_t>;

// `origin` names the script in the generated file's opening comment.
std::string TableSource(const BuiltResources& resources, const std::string& origin, const ApartNames& apart = {});

// The bytes of the resources kept apart, in the table's order, each at an
// offset that is a multiple of 4 (as the program's own arrays would be).
std::vector<std::uint8_t> ApartBytes(const BuiltResources& resources, const ApartNames& apart);

// Throws when `apart` names a resource that the script does not have.
void CheckApartNames(const BuiltResources& resources, const ApartNames& apart);
