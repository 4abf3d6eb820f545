#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace NameMill {

// The file manager's order for the current locale: letter case ignored, digit runs compared by
// value (file2 before file10), ties broken by plain comparison. Build once per sort, not per pair.
class NaturalOrder {
public:
    NaturalOrder();
    ~NaturalOrder();
    NaturalOrder(NaturalOrder&&) noexcept;
    NaturalOrder& operator=(NaturalOrder&&) noexcept;

    // <0, 0 or >0.
    int compare(std::string_view a, std::string_view b) const;
    bool operator()(std::string_view a, std::string_view b) const { return compare(a, b) < 0; }
    // Bytes whose plain order is the collator's order, for sorting many texts: order by key, then
    // by the texts themselves, and the result is that of compare().
    std::string sortKey(std::string_view text) const;

private:
    struct Collator;
    std::unique_ptr<Collator> collator_;
};

}  // namespace NameMill
