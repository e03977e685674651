<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="VulmoFences" tilewidth="16" tileheight="16" tilecount="32" columns="8">
 <properties>
  <property name="Type" value="Fence"/>
 </properties>
 <image source="VulmoFences.png" width="128" height="64"/>
 <tile id="0" type="Fence_0"/>
 <tile id="1" type="Fence_1"/>
 <tile id="2" type="Fence_2"/>
 <tile id="3" type="Fence_3"/>
 <tile id="4" type="Fence_4"/>
 <tile id="5" type="Fence_5"/>
 <tile id="6" type="Fence_6"/>
 <tile id="7" type="Fence_7"/>
 <tile id="8" type="Fence_8"/>
 <tile id="9" type="Fence_9"/>
 <tile id="10" type="Fence_10"/>
 <tile id="11" type="Fence_11"/>
 <tile id="12" type="Fence_12"/>
 <tile id="13" type="Fence_13"/>
 <tile id="14" type="Fence_14"/>
 <tile id="15" type="Fence_15"/>
</tileset>
