#pragma once

#include <string>
#include <typeinfo>

namespace spanfall {

/// The readable full name of a type, such as "spanfall::GameController".
std::string DemangledName(const std::type_info& type);
template <class T> std::string TypeName() { return DemangledName(typeid(T)); }

} // namespace spanfall
