#pragma once
// A 3D mesh shown inside the UI through the object's canvas renderer, and a fixed polygon shape
// given to the object as a world mesh.
#include <memory>
#include <vector>

#include "core/my_behaviour.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/ui/canvas.h"

class UIMeshRenderer : public MyBehaviour {
 public:
  std::shared_ptr<engine::Mesh> mesh;
  std::shared_ptr<engine::Material> material;
  float scale = 1.0f;
  engine::CanvasRenderer* canvasRenderer = nullptr;

  void onCreated() override;
  void onActivated() override { SetMesh(); }
  void onDeactivated() override;
  void SetMesh();
  std::vector<engine::CanvasVertex> ConvertMesh() const;
};

class DrawShape : public MyBehaviour {
 public:
  void onStarted() override;
  // Index triples over a simple polygon (either winding); fewer than three points give none.
  static std::vector<int> triangulate(const std::vector<engine::Vec2>& polygon);
};
