#pragma once
// Makes every UI component creatable by class name from templates.
namespace oto {

void RegisterUiComponents();

}  // namespace oto
