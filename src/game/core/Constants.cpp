/*
 * Compares the publisher's current cohort with a name; an empty name matches nothing, not even an
 * empty cohort.
 */
#include "game/core/Constants.h"

#include "game/services/PublisherServices.h"

namespace spanfall {

bool Constants::ABTest::IsInCohort(const std::string& name) {
    std::optional<std::string> cohort = PublisherServices::QueryCohort();
    return cohort && !cohort->empty() && *cohort == name;
}

} // namespace spanfall
