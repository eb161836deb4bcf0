#pragma once
// Checks every configuration document's accessor must pass: its constants
// and variant names, and its picker at every position of one- to
// five-value Swizzle records (15 overloads). Use with gtest.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "common/swizzle/swizzle.h"

namespace test_kit::config {

// D's constants and variant names under the document name `name`.
template <class D>
void CheckDocumentNames(const std::string& name) {
    EXPECT_EQ(D::DOCUMENT_NAME, name);
    EXPECT_EQ(D::CACHE_NAME, "Config." + name);
    EXPECT_EQ(D::TIMING_SCOPE, "Get" + name + "Response");
    EXPECT_EQ(D::PATH, "/getconfig/" + name);
    EXPECT_EQ(D::BACKGROUND_UPDATE_INTERVAL_MINUTES, 5);
    EXPECT_EQ(D::Variants::IdFromName("  "), name) << "a blank name is the default variant";
    EXPECT_EQ(D::Variants::IdFromName("Spring"), name + "Spring");
    EXPECT_EQ(D::Variants::NameFromId(name), std::nullopt);
    EXPECT_EQ(D::Variants::NameFromId(name + "Spring"), "Spring");
    EXPECT_EQ(D::Variants::NameFromId("OtherConfigSpring"), "OtherConfigSpring");
}

// `pick` (a generic lambda over the picker's overloads) finds the D of every
// record of one to five values, at every position.
template <class D, class Pick>
void CheckPickerAtEveryPosition(Pick pick) {
    using common::swizzle::Swizzle;
    using Doc = std::shared_ptr<const D>;
    using O = std::shared_ptr<int>;
    const Doc d = std::make_shared<D>();
    const O o = std::make_shared<int>(7);
    EXPECT_EQ(pick(Swizzle<Doc>(d)), d);
    EXPECT_EQ(pick(Swizzle<Doc, O>(d, o)), d);
    EXPECT_EQ(pick(Swizzle<O, Doc>(o, d)), d);
    EXPECT_EQ(pick(Swizzle<Doc, O, O>(d, o, o)), d);
    EXPECT_EQ(pick(Swizzle<O, Doc, O>(o, d, o)), d);
    EXPECT_EQ(pick(Swizzle<O, O, Doc>(o, o, d)), d);
    EXPECT_EQ(pick(Swizzle<Doc, O, O, O>(d, o, o, o)), d);
    EXPECT_EQ(pick(Swizzle<O, Doc, O, O>(o, d, o, o)), d);
    EXPECT_EQ(pick(Swizzle<O, O, Doc, O>(o, o, d, o)), d);
    EXPECT_EQ(pick(Swizzle<O, O, O, Doc>(o, o, o, d)), d);
    EXPECT_EQ(pick(Swizzle<Doc, O, O, O, O>(d, o, o, o, o)), d);
    EXPECT_EQ(pick(Swizzle<O, Doc, O, O, O>(o, d, o, o, o)), d);
    EXPECT_EQ(pick(Swizzle<O, O, Doc, O, O>(o, o, d, o, o)), d);
    EXPECT_EQ(pick(Swizzle<O, O, O, Doc, O>(o, o, o, d, o)), d);
    EXPECT_EQ(pick(Swizzle<O, O, O, O, Doc>(o, o, o, o, d)), d);
}

}  // namespace test_kit::config
