#include "connection/os/ObjectName.h"

namespace RoveraviDirezudada::Os {

namespace {

bool KeptAsIs(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

}  // namespace

std::string PosixObjectName(std::string_view name)
{
    if (name.empty()) {
        return {};
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out(kPosixNamePrefix);
    out.reserve(kPosixNamePrefix.size() + name.size() * 3);
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (KeptAsIs(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
        if (out.size() > kPosixNameMax) {
            return {};
        }
    }
    return out;
}

}  // namespace RoveraviDirezudada::Os
