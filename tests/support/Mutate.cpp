/*
 * Damages a text or a JSON document at random places, drawing each choice from the caller's
 * generator, so the same seed repeats the same edits. Both mutators take their input by value,
 * edit that copy one to three times and return it. The JSON one lists the document's nodes, picks
 * one, and either changes its children or overwrites it with a fresh value.
 */
#include "support/Mutate.h"

#include <vector>

namespace testing_support {
namespace {

// Every node of DOC, parents before children.
void Nodes(nlohmann::json& doc, std::vector<nlohmann::json*>& out) {
    out.push_back(&doc);
    if (doc.is_structured())
        for (auto& child : doc)
            Nodes(child, out);
}

} // namespace

std::string MutateBytes(std::string text, std::mt19937& random) {
    // The emptiness test also guards the modulo below: a cut at 0 or the erase of the last byte
    // leaves size 0 and ends the edits early.
    for (int edits = 1 + static_cast<int>(random() % 3); edits > 0 && !text.empty(); --edits) {
        const std::size_t at = random() % text.size();
        switch (random() % 4) {
        case 0:
            text[at] = static_cast<char>(random());
            break;
        case 1:
            text.erase(at, 1);
            break;
        case 2:
            text.insert(at, 1, text[at]);
            break;
        default:
            text.resize(at);
            break;
        }
    }
    return text;
}

nlohmann::json AnyJson(std::mt19937& random) {
    switch (random() % 10) {
    case 0:
        return nullptr;
    case 1:
        return random() % 2 == 0;
    case 2:
        // Gives -10 to 49, so negative values turn up as well as small counts.
        return static_cast<int>(random() % 60) - 10;
    case 3:
        // The generator yields 32 bits, so the shifted value stays below 2^52: mostly too big for
        // an int, yet exact as a double.
        return static_cast<std::int64_t>(random()) << 20;
    case 4:
        return -1e300;
    case 5:
        return static_cast<double>(random() % 1000) / 13.;
    case 6:
        return std::string(random() % 3, 'x');
    case 7:
        return nlohmann::json::array();
    case 8:
        return nlohmann::json::array({0, 1.5, "two"});
    default:
        return nlohmann::json::object({{"x", 1}});
    }
}

nlohmann::json MutateJson(nlohmann::json doc, std::mt19937& random) {
    for (int edits = 1 + static_cast<int>(random() % 3); edits > 0; --edits) {
        // Listed anew for each edit, because an erase, an append or an overwrite can leave the
        // earlier pointers dangling.
        std::vector<nlohmann::json*> nodes;
        Nodes(doc, nodes);
        // The root is in the list too, so the size is at least 1 and the whole document may be
        // replaced.
        nlohmann::json& node = *nodes[random() % nodes.size()];
        if (node.is_structured() && !node.empty() && random() % 3 == 0) {
            if (node.is_array()) {
                const std::size_t i = random() % node.size();
                if (random() % 2)
                    node.erase(i);
                else
                    node.push_back(node[i]);
            } else {
                auto it = node.begin();
                std::advance(it, static_cast<std::ptrdiff_t>(random() % node.size()));
                node.erase(it);
            }
        } else {
            node = AnyJson(random);
        }
    }
    return doc;
}

} // namespace testing_support
