/*
 * Takes both strings by value and moves them into the attribute.
 */
#include "foundation/XMLAttribute.h"

namespace squelbo {

XMLAttribute::XMLAttribute(std::string name, std::string value) : Name(std::move(name)), Value(std::move(value)) {}

} // namespace squelbo
