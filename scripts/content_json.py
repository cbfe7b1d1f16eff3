"""JSON as the content generators write it: short members on one line, so a level or a scene
reads object by object and a change shows as a small diff."""

import json


def render(value, indent=0):
    flat = json.dumps(value, ensure_ascii=False)
    pad = "  " * indent
    if len(flat) + len(pad) <= 100 or not isinstance(value, (dict, list)):
        return flat
    inner = "  " * (indent + 1)
    if isinstance(value, list):
        items = [inner + render(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    items = [inner + json.dumps(k) + ": " + render(v, indent + 1) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + pad + "}"
