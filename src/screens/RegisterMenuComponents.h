#pragma once
// The menus: the level list, the settings with their switches and links, the tutorial, and the
// policy popup on the popup base.
void RegisterMenuComponents();
