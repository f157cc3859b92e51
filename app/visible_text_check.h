// What --check reads in every text a player can see (the privacy lists and other text resources, the
// question banks, the texts of the scenes and prefabs): a 【…】 place that a template left to fill in, or a
// note meant for the publisher, must never reach a parent or a store reviewer.
#pragma once

#include <string>
#include <vector>

namespace app {

// One problem a line, "<file under the content folder>:<line>: <what>", in file order; none when clean.
std::vector<std::string> findTemplateLeftovers(const std::string& contentRoot);

// The leftover one line holds, or nothing: its 【…】 place, or the words of a note to the publisher.
std::string templateLeftover(const std::string& line);

}  // namespace app
