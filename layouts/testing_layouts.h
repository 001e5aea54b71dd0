#pragma once
// The developers' testing scene: a creature figure on a plain ground, its animation buttons, the
// advertisement test and the debug message list. Its labels are developer text, not translated.
namespace TestingLayouts {
void buildTestingScene();
}
