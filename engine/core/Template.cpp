// Resource loader for templates.
#include "engine/core/Template.h"

#include "engine/core/ObjectFormat.h"

namespace engine {
namespace {
// Reads an .xml resource into an object tree and wraps it as a Template; a null result leaves the
// reason in error.
std::unique_ptr<Template> LoadTemplate(const ResourceFile& file, std::string& error) {
    ObjectTree tree;
    if (!ObjectFormat::LoadFile(file.filePath, tree, &error)) return nullptr;
    if (!tree.isTemplate) {
        error = file.filePath + ": a template file starts with <Template>, not <Scene>";
        return nullptr;
    }
    return std::make_unique<Template>(std::move(tree));
}
// Initialising this constant registers the loader; its value is not read.
[[maybe_unused]] const bool s_TemplateLoader = Resources::RegisterLoader<Template>({".xml"}, &LoadTemplate);
}  // namespace
}  // namespace engine
