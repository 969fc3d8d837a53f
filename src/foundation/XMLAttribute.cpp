#include "foundation/XMLAttribute.h"

namespace squelbo {

XMLAttribute::XMLAttribute(std::string name, std::string value) : name(std::move(name)), value(std::move(value)) {}

} // namespace squelbo
