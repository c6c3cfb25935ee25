/*
 * Gives the interface's virtual destructor its one out-of-line definition.
 */
#include "featuretypes/FeatureTypeTabOwner.h"

FeatureTypeTabOwner::~FeatureTypeTabOwner() = default;
